/*
 * Drives the dialog for creating a group as a user would, by typing a name and pressing Enter or
 * Escape, in a session with a simulated controller. Each test then looks at the outcome from
 * several sides: the requests written, the note in the snack bar, the loading overlay and the
 * route stack. Whether a filter hides the new group decides if the note appears, and the flag
 * passed on opening decides if the group's details follow.
 */
#include "session_kit_fixture.h"

#include "application/light_management/group_management/group_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/utils/om_widgets/dialogs/show_create_group_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "support/run_task.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace test::light_management {
namespace {

class CreateGroup : public SessionKitFixture
{
protected:
    void SetUp() override
    {
        SessionKitFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the session is used.
        if (HasFatalFailure())
            return;
        provideSession();
        management = get<app::GroupManagementCubit>();
        // A holder provided as existing is not closed with the window; the destructor below does
        // that. The log is emptied afterwards, so what set-up sent is not taken for a request of
        // the test.
        ui::HolderProvider::provideExisting(*window, management);
        log.take();
    }
    ~CreateGroup() override
    {
        // The pointer is still null if SetUp returned early.
        if (management)
            management->close();
    }

    void open(bool openDetails)
    {
        // The dialog's task is started without waiting for it, because the test itself must go on
        // to type into the dialog; the pause gives it time to open.
        foundation::fireAndForget(ui::showCreateGroupDialog(inputsPage(), openDetails));
        QTest::qWait(300);
    }

    void typeName(const QString& name)
    {
        auto* field = find<QLineEdit>(QString(), ui::OmOverlayLayer::of(window.get()));
        // Edits of covered or closing routes may still be in the layer, so hidden ones are passed
        // over and the last visible one wins.
        for (QLineEdit* edit : ui::OmOverlayLayer::of(window.get())->findChildren<QLineEdit*>()) {
            if (edit->isVisible())
                field = edit;
        }
        // In a helper this leaves only the helper, not the test that called it.
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The pattern wants the opening brace of the body straight after the path, so a POST to a
    // longer path below groups does not count.
    QStringList creations() const
    {
        // The group itself, not the records that come with it.
        return writes().filter(QRegularExpression(QStringLiteral("POST rest/devices/lights/groups \\{")));
    }

    QWidget* snackBar() const
    {
        return find(QStringLiteral("OmSnackBarMessage"), ui::OmOverlayLayer::of(window.get()));
    }
    bool overlayShown() const { return ui::OmLoadingOverlay::isVisibleIn(window.get()); }

    std::shared_ptr<app::GroupManagementCubit> management;
};

TEST_F(CreateGroup, ANameAndEnterCreateTheGroupWithoutANoteWhileNoFilterHidesIt)
{
    filter->resetFilter();
    open(false);
    typeName(QStringLiteral("Lobby"));
    ASSERT_TRUE(waitUntil([this] { return creations().size() == 1; })) << writes().join(u'\n');
    settle();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(snackBar(), nullptr);
    EXPECT_EQ(inputsRouter()->stackNames().constLast(), QStringLiteral("InputOverviewRoute"));
}

TEST_F(CreateGroup, AFilterHidingTheNewGroupShowsTheMinuteLongNote)
{
    // The filter is set to a room that the new group does not belong to, which is what hides it.
    ASSERT_FALSE(runTask(filter->selectStructure(QStringLiteral("r1"))).threw());
    open(false);
    typeName(QStringLiteral("Lobby"));
    ASSERT_TRUE(waitUntil([this] { return snackBar() != nullptr && snackBar()->isVisible(); }));
    EXPECT_EQ(creations().size(), 1);
    EXPECT_EQ(
        find<ui::OmLabel>(QStringLiteral("OmSnackBarTitle"), ui::OmOverlayLayer::of(window.get()))->text(),
        QStringLiteral("Attention"));
    EXPECT_EQ(qobject_cast<ui::OmLabel*>(snackBar())->text(),
        QStringLiteral("A filter is set. The newly created group is therefore not displayed."));
    // 60 s at the test's time scale.
    QTest::qWait(static_cast<int>(60000 * 0.1 * 0.5));
    // The wait above is 60000 × 0.1 × 0.5 = 3000 ms, half of the 6 s that the minute lasts here.
    EXPECT_NE(snackBar(), nullptr) << "still shown halfway";
    // About 3 s remain, so 8 s leaves room for a slow run. The note may be deleted or merely
    // hidden; both count as gone.
    ASSERT_TRUE(waitUntil(
        [this] { return snackBar() == nullptr || !snackBar()->isVisible(); }, std::chrono::seconds(8)));
}

TEST_F(CreateGroup, TheNoteGoesWhenTheFilterIsReset)
{
    ASSERT_FALSE(runTask(filter->selectStructure(QStringLiteral("r1"))).threw());
    open(false);
    typeName(QStringLiteral("Lobby"));
    ASSERT_TRUE(waitUntil([this] { return snackBar() != nullptr && snackBar()->isVisible(); }));
    filter->resetFilter();
    // One second is well below the 6 s the note would stay by itself, so running out of time
    // cannot pass for the reset.
    EXPECT_TRUE(waitUntil(
        [this] { return snackBar() == nullptr || !snackBar()->isVisible(); }, std::chrono::seconds(1)));
}

TEST_F(CreateGroup, EscapeCreatesNothing)
{
    open(false);
    // The key goes to whichever widget has the focus, or to the window if none has.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(ui::OmOverlayLayer::of(window.get())->topRoute(), nullptr);
    EXPECT_TRUE(creations().isEmpty());
    EXPECT_EQ(snackBar(), nullptr);
}

TEST_F(CreateGroup, ARefusedCreationOpensNothingAndLeavesNoOverlay)
{
    ASSERT_FALSE(runTask(filter->selectStructure(QStringLiteral("r1"))).threw());
    // The refusal must be in place before the dialog sends its request. With the filter set and
    // details asked for, a success would have shown something, so the checks below prove that the
    // failure stops both.
    controller->failFirst("POST", QStringLiteral("rest/devices/lights/groups"), 500);
    open(true);
    typeName(QStringLiteral("Lobby"));
    settle(std::chrono::milliseconds(300));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(snackBar(), nullptr);
    EXPECT_EQ(inputsRouter()->stackNames().constLast(), QStringLiteral("InputOverviewRoute"));
}

TEST_F(CreateGroup, FromThePlanViewTheNewGroupsDetailsOpenWithoutTheOverlay)
{
    open(true);
    typeName(QStringLiteral("Lobby"));
    // The details open only after the creation has been answered, so the top of the stack is
    // polled.
    ASSERT_TRUE(waitUntil([this] {
        return inputsRouter()->stackNames().constLast() == QLatin1String("FloorPlanGroupDetailsRoute");
    }));
    settle();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(snackBar(), nullptr);
}

} // namespace
} // namespace test::light_management
