#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace ui {

// A dot with a ring that grows from it and fades, over and over, centred in its box; green asks the user
// to press, red says that too many were pressed.
class PulsingDot : public QWidget
{
    Q_OBJECT

public:
    enum class Tone { green, red };

    PulsingDot(Tone tone, double size, QWidget* parent = nullptr);

    Tone tone() const { return m_tone; }
    // How far the current pulse has run, 0 to 1.
    double phase() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone m_tone;
    QVariantAnimation m_pulse;
};

} // namespace ui
