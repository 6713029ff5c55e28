#include "domain/platform/file_picker.h"
#include "presentation/utils/styles/insets.h"
#include "support/run_task.h"
#include "support/ui/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace {

class ScreenFixtureTest : public test::ScreenFixture
{
};

TEST_F(ScreenFixtureTest, windowStartsAtTheFixedSizeWithTheDesktopSpacing)
{
    startApplication();
    EXPECT_EQ(root().size(), startWindowSize);
    EXPECT_DOUBLE_EQ(ui::Insets::scale(), 1.0);
    resizeWindow({ 700, 500 });
    EXPECT_EQ(root().size(), QSize(700, 500));
}

TEST_F(ScreenFixtureTest, requestLogFromAPointHoldsOnlyWhatCameLater)
{
    const qsizetype beforeLogin = requestMark();
    logInToSessionRoot();
    const QStringList sinceStart = requestsSince(beforeLogin);
    ASSERT_FALSE(sinceStart.isEmpty());
    EXPECT_EQ(sinceStart.first(), QStringLiteral("GET rest"));
    EXPECT_TRUE(requestsSince(requestMark()).isEmpty());
}

TEST_F(ScreenFixtureTest, fileDialogsAnswerAsTheTestQueuedThenCancel)
{
    fileDialogs->openAnswers = { { QStringLiteral("/tmp/plan.dxf") } };
    const auto picker = registry.get<domain::FilePicker>();
    const auto picked = test::runTask(picker->openFiles());
    ASSERT_TRUE(picked.finished);
    EXPECT_EQ(picked.value, QStringList { QStringLiteral("/tmp/plan.dxf") });
    const auto cancelled = test::runTask(picker->openFiles());
    ASSERT_TRUE(cancelled.finished);
    ASSERT_TRUE(cancelled.value.has_value());
    EXPECT_TRUE(cancelled.value->isEmpty());
    EXPECT_EQ(fileDialogs->opened, 2);
}

} // namespace
