#pragma once

#include <QWidget>

class QVariantAnimation;

namespace ui {

// Fades a tab in: covers it with the shell's background, which thins out over 400 ms and then goes. The
// same picture as the tab at a rising opacity over that background, without painting the whole tab
// off-screen for every step of the fade (an opacity effect does, and pages that build their tiles while
// they come in paid for it on each frame).
class TabFadeCover : public QWidget
{
    Q_OBJECT
public:
    // Covers `tab` as a sibling above it.
    explicit TabFadeCover(QWidget& tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget& m_tab;
    QVariantAnimation* m_fade;
};

} // namespace ui
