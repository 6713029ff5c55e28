#include "presentation/setup/setup_view.h"
#include "presentation/utils/window/desktop_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    ui::SetupView window;
    ui::DesktopWindow::prepare(window, { QSize(1280, 900), QSize(640, 480), true, false });
    ui::DesktopWindow::showAndFocus(window);
    return QApplication::exec();
}
