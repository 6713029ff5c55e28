#include "presentation/utils/window/desktop_window.h"

#include <QScreen>
#include <QWidget>

namespace ui {
namespace {

void leaveSpecialStates(QWidget& window)
{
    auto state = window.windowState();
    state &= ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized);
    window.setWindowState(state);
}

void centerOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame(QPoint(), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

void DesktopWindow::prepare(QWidget& window, const WindowOptions& options)
{
    leaveSpecialStates(window);
    window.resize(options.size);
    if (options.center)
        centerOnScreen(window);
    window.setMinimumSize(options.minimumSize);
    window.setWindowFlag(Qt::Tool, options.skipTaskbar);
}

void DesktopWindow::showAndFocus(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace ui
