/*
 * Exercises the screen fixture itself, so that a failure here points at the test support and not
 * at a screen. Each test drives the fixture's own members: it starts the application or logs in,
 * queues answers or pushes overlays, then checks what the fixture reports. The shot tests leave
 * the window unsettled or covered on purpose before calling shoot, because how shoot deals with
 * that state is what they check.
 */
#include "domain/platform/file_picker.h"
#include "domain/quorvane_system/error_handling/session_error.h"
#include "presentation/utils/om_widgets/dialogs/om_error_dialog.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/styles/insets.h"
#include "support/run_task.h"
#include "support/ui/screen/screen_fixture.h"

#include <QLabel>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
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
    // The mark has to be taken before the login: the slice then starts with the login's first
    // request, which the check on the first entry relies on.
    const qsizetype beforeLogin = requestMark();
    logInToSessionRoot();
    const QStringList sinceStart = requestsSince(beforeLogin);
    ASSERT_FALSE(sinceStart.isEmpty());
    EXPECT_EQ(sinceStart.first(), QStringLiteral("GET rest"));
    EXPECT_TRUE(requestsSince(requestMark()).isEmpty());
}

TEST_F(ScreenFixtureTest, fileDialogsAnswerAsTheTestQueuedThenCancel)
{
    // The outer list holds one entry per dialog, the inner one the files picked in it. With one
    // entry queued, the first openFiles gets plan.dxf and the second finds no answer left.
    fileDialogs->openAnswers = { { QStringLiteral("/tmp/plan.dxf") } };
    const auto picker = registry.get<domain::FilePicker>();
    const auto picked = test::runTask(picker->openFiles());
    ASSERT_TRUE(picked.finished);
    EXPECT_EQ(picked.value, QStringList { QStringLiteral("/tmp/plan.dxf") });
    const auto cancelled = test::runTask(picker->openFiles());
    ASSERT_TRUE(cancelled.finished);
    // A cancel arrives as a value that is present but empty, so presence is asserted before the
    // value is dereferenced.
    ASSERT_TRUE(cancelled.value.has_value());
    EXPECT_TRUE(cancelled.value->isEmpty());
    EXPECT_EQ(fileDialogs->opened, 2);
}

// A shot taken right after a sheet starts to slide in or while a spinner still turns shows the screen once
// they are done: the sheet in place, the spinner gone.
TEST_F(ScreenFixtureTest, shotWaitsForTheSheetInPlaceAndTheSpinnerGone)
{
    startApplication();
    auto* layer = ui::OmOverlayLayer::of(&root());
    ui::OmOverlayRoute* sheet
        = layer->push(new QLabel(QStringLiteral("Menu")), ui::OmOverlayRoute::Edge::right);
    ui::OmLoadingOverlay::show(&root());
    // The timer fires only once events are processed, so the spinner is still up when shoot begins
    // and goes during its wait.
    QTimer::singleShot(200, &root(), [this] { ui::OmLoadingOverlay::hide(&root()); });
    shoot(QStringLiteral("fixture_sheet_settled"));
    EXPECT_EQ(sheet->panel()->geometry(), sheet->placement(layer->rect(), 1.0));
    EXPECT_FALSE(ui::OmLoadingOverlay::isVisibleIn(&root()));
}

// The session's error dialog over a screen fails its shot, unless the dialog is the subject.
TEST_F(ScreenFixtureTest, anErrorDialogFailsTheShotUnlessItIsTheSubject)
{
    startApplication();
    const domain::SessionError error(domain::ErrorLevel::critical, domain::ErrorGroup::communication);
    ui::OmOverlayLayer::of(&root())->push(new ui::OmErrorDialog(error, new QLabel(QStringLiteral("Reload")),
                                              new QLabel(QStringLiteral("Logout"))),
        ui::OmOverlayRoute::Edge::centre);
    ::testing::TestPartResultArray failures;
    {
        // Failures raised in this block land in the array instead of failing the test. The block
        // ends before the assertions below, as their own failures would otherwise be swallowed
        // too.
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        shoot(QStringLiteral("fixture_error_dialog"));
    }
    ASSERT_EQ(failures.size(), 2) << "one failure in each theme";
    EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr("an error dialog covers"));
    // The dialog is still open, but no interceptor is active now, so a failure from this shot
    // would fail the test.
    shoot(QStringLiteral("fixture_error_dialog"), test::ShotSubject::errorDialog);
}

} // namespace
