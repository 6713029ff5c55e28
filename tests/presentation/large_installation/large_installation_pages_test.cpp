#include "large_installation_screens.h"

namespace {

using LargeInstallationPagesTest = test::LargeInstallationScreens;

// Every main page opens over the large installation (4,096 lights on 64 lines, 256 groups, 128 scenes,
// 16 schedules, 10 floors of 200 rooms with 20,000 positions) and shows its first items. The limits are
// generous: this is whether the pages open at all at that scale; how fast is the screen benchmark's.
TEST_F(LargeInstallationPagesTest, EveryMainPageOpensAndShowsItsFirstItems)
{
    logIn();
    for (const Page& page : pages()) {
        SCOPED_TRACE(page.name);
        page.prepare();
        page.open();
        const bool shown = waitUntil(page.shown, std::chrono::seconds(90));
        // The picture is what a user sees once the page has settled: plans are drawn a few frames later.
        settle(500);
        shoot(QStringLiteral("large_") + QString::fromLatin1(page.name).replace(u' ', u'_'));
        ASSERT_TRUE(shown) << page.name << " shows nothing";
    }
}

} // namespace
