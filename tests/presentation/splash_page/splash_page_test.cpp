#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "presentation/utils/styles/om_theme.h"
#include "support/log_capture.h"
#include "support/ui/screen/screen_fixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

// The splash page's timing is what is tested: time runs four times slower than real time, so its longest
// stay is 2 s and a busy machine does not blur 100 ms against 500 ms.
class SplashPageTest : public test::ScreenFixture
{
protected:
    SplashPageTest()
        : ScreenFixture(4.0)
    {
    }

    QStringList connectionOnly() const { return { QStringLiteral("ConnectionRoute") }; }
};

TEST_F(SplashPageTest, firstConnectivityStatusHandsOverAtOnceAndTheTimerStaysQuiet)
{
    const test::LogCapture log;
    QElapsedTimer clock;
    clock.start();
    startApplication();
    QTimer::singleShot(400ms, [this] { connectivity->report({ infra::ConnectivityKind::ethernet }); });
    ASSERT_TRUE(waitUntil([this] { return rootStack() == connectionOnly(); }));
    EXPECT_GE(clock.elapsed(), 390);
    EXPECT_LT(clock.elapsed(), 1800);
    QTest::qWait(2400);
    EXPECT_EQ(rootStack(), connectionOnly());
    EXPECT_EQ(log.lines.count(QStringLiteral("ConnectionRoute")), 1);
}

TEST_F(SplashPageTest, withoutStatusTheConnectionPageComesAfterHalfASecond)
{
    QElapsedTimer clock;
    clock.start();
    startApplication();
    // The light theme's primary colour in both themes, over the page background a missing paint would leave.
    shoot(QStringLiteral("splash_page"), ui::OmThemes::lightTheme().scheme(ui::SchemeColor::primary));
    ASSERT_TRUE(waitUntil([this] { return rootStack() == connectionOnly(); }, 10s));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 1900);
}

} // namespace
