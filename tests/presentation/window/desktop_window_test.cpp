#include "presentation/utils/window/desktop_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using ui::DesktopWindow;
using ui::WindowOptions;

namespace {

const WindowOptions kOptions { QSize(1280, 900), QSize(640, 480), true, false };

struct StartState
{
    const char* name;
    Qt::WindowStates state;
};

class FirstShape : public ::testing::TestWithParam<StartState>
{
};

} // namespace

TEST_P(FirstShape, EndsNormalSizedCentredAndNoSmallerThanTheMinimum)
{
    QWidget window;
    window.resize(300, 200);
    window.setWindowState(GetParam().state);

    DesktopWindow::prepare(window, kOptions);
    DesktopWindow::showAndFocus(window);

    EXPECT_EQ(window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized),
        Qt::WindowStates());
    EXPECT_EQ(window.size(), QSize(1280, 900));
    EXPECT_EQ(window.minimumSize(), QSize(640, 480));
    // QRect's integer centre rounds differently for a window larger than the test screen.
    const QPoint offCentre = window.geometry().center() - window.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::Tool)) << "the window must appear in the task bar";
    EXPECT_TRUE(window.isVisible());

    window.resize(100, 100);
    EXPECT_EQ(window.size(), QSize(640, 480)) << "the window cannot be made smaller than its minimum";
}

INSTANTIATE_TEST_SUITE_P(DesktopWindow, FirstShape,
    ::testing::Values(StartState { "normal", Qt::WindowNoState },
        StartState { "fullScreen", Qt::WindowFullScreen }, StartState { "maximized", Qt::WindowMaximized },
        StartState { "minimized", Qt::WindowMinimized }),
    [](const auto& info) { return std::string(info.param.name); });
