#pragma once

#include <QWidget>
#include <functional>

namespace ui {

// Play, or previous / pause / next while autoplay runs, in the bottom-right corner of a screen that steps
// through devices. The disc and the icons' dark variants follow the theme at each paint.
class OmAutoplayButtons : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    static constexpr int autoPlayBtnSize = 40;
    static constexpr int autoPlayAssemblyWidth = 5 * autoPlayBtnSize;

    OmAutoplayButtons(bool isActive, Callback onPlay, Callback onPrevious, Callback onPause, Callback onNext,
        QWidget* parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* inactiveButton();
    QWidget* activeButtons();
    void rebuild();

    bool m_active;
    Callback m_onPlay;
    Callback m_onPrevious;
    Callback m_onPause;
    Callback m_onNext;
    QWidget* m_current = nullptr;
};

} // namespace ui
