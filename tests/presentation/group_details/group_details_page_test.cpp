/*
 * Runs the group details page against the simulated controller and checks both sides of each
 * action: what the widgets show and which requests were sent. The usual course is to open a page,
 * take a request mark, tap, wait for the visible result and then compare the requests since the
 * mark. Taps start asynchronous work, so results are awaited, while the absence of a result is
 * checked after a fixed settling time. Tests on unassigned luminaires cover picking, moving and
 * autoplay; those on groups g1 and g2 cover renaming, deletion and filtering. Once the page has
 * left the stack, checks must rest on the stack or on requests, because the helpers that read the
 * page need it to exist.
 */
#include "group_details_fixture.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_group_section.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_light_section.h"
#include "presentation/quorvane_session/input_management/group_details_page/rename_group_dialog.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/autoplay/om_autoplay_buttons.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/tiles/assign_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_assign_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace {

using ui::DeviceTileType;

class GroupDetailsPageTest : public test::GroupDetailsFixture
{
protected:
    QStringList targetNames() const
    {
        QStringList names;
        // The names come in the order of the targets, so a comparison also checks how the section
        // sorts them.
        for (const app::GroupState& target : page()->groupSection()->targets())
            names.append(target.name.text());
        return names;
    }
    // The buttons of the other autoplay state show after the current step.
    void press(const char* key)
    {
        // The button may not exist yet when the previous step has just changed the autoplay state,
        // so its appearance is awaited before the tap; the key in the message tells which button
        // was missing.
        ASSERT_TRUE(waitUntil([&] { return find(QString::fromLatin1(key)) != nullptr; })) << key;
        tap(find(QString::fromLatin1(key)));
    }
    // An exact comparison, order included: { "dv1", "dl2" } does not match a selection made the
    // other way round.
    bool selectionIs(const QStringList& ids) const { return selectedIds() == ids; }
    QString title() const
    {
        // The title is taken to be the first label below the app bar, so a label placed before it
        // would be read instead.
        return find(QStringLiteral("GroupDetailAppBar"))->findChildren<ui::OmLabel*>().value(0)->text();
    }
    void openSettings()
    {
        // The settings are the first action of this app bar, hence index 0. The rename button is
        // awaited as the sign that the dialog has opened.
        tap(find(QStringLiteral("GroupDetailAppBar"))->findChild<QWidget*>(ui::OmAppBar::actionKey(0)));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("RenameGroupButton")) != nullptr; }));
        settle(300);
    }
    ui::RenameGroupDialog* openRenameDialog()
    {
        openSettings();
        tap(find(QStringLiteral("RenameGroupButton")));
        // The fatal assertions cannot be used in a function that returns a value, so a timeout
        // ends in a null result, which the caller has to check.
        waitUntil([this] { return find<ui::RenameGroupDialog>(QStringLiteral("OmDialog")) != nullptr; });
        return find<ui::RenameGroupDialog>(QStringLiteral("OmDialog"));
    }
    void typeName(ui::RenameGroupDialog* dialog, const QString& name)
    {
        // The name goes in as key events, so the field's validation runs as it does for a user.
        // The Backspace is needed for an empty name: keyClicks() then sends nothing and the
        // selected old text would stay.
        QLineEdit* edit = dialog->field()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, name);
    }
    // The frame colour of the target's tile as the flash starts: green after a finished move, red after a
    // failed one.
    static bool flashesGreen(const ui::AssignGroupTile* tile)
    {
        // The comparison is strict, so a frame with equal red and green does not count as green.
        const QColor colour = tile->tile()->borderColor();
        return colour.green() > colour.red();
    }
};

TEST_F(GroupDetailsPageTest, unassignedLuminairesIdentifyWhenPickedAndMoveIntoTheTappedGroup)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(std::nullopt));
    EXPECT_EQ(shownSections(),
        QStringList({ "Tunable White luminaires: dv1", "Dimmable luminaires: dl1 l3",
            "Switchable luminaires: dl2" }));
    EXPECT_EQ(targetNames(), QStringList({ "Entrance", "Night light", "Office" }));
    EXPECT_EQ(title(), QStringLiteral("Unassigned luminaires"));

    // Nothing picked: the targets ignore taps.
    qsizetype mark = requestMark();
    tap(target(QStringLiteral("Office")));
    // A request that must not come cannot be awaited, so some time passes before the log is
    // checked.
    settle(300);
    EXPECT_EQ(requestsWith(mark, QStringLiteral("groups/g1")), QStringList());

    tap(lightTile(QStringLiteral("l3")));
    // The wait stops at the first identify request; the comparison after it also proves that there
    // was just one and that its body is right.
    ASSERT_TRUE(
        waitUntil([&] { return !requestsWith(mark, QStringLiteral("lights/l3/identify")).isEmpty(); }));
    EXPECT_EQ(requestsWith(mark, QStringLiteral("lights/l3/identify")),
        QStringList({ R"(PUT rest/devices/lights/l3/identify {"identify":true,"identifyTime":30})" }));
    EXPECT_EQ(selectedIds(), QStringList({ "l3" }));
    shoot(QStringLiteral("group_details_unassigned"));

    // A new mark leaves out the identify request that started above, so the one found at the end
    // of the test can only belong to the move.
    mark = requestMark();
    tap(target(QStringLiteral("Office")));
    // The frame colour tells the outcome while the tile flashes, so the start of the flash is
    // awaited before the colour is read.
    ASSERT_TRUE(waitUntil([this] { return target(QStringLiteral("Office"))->isFlashing(); }));
    EXPECT_TRUE(flashesGreen(target(QStringLiteral("Office"))));
    // The additions to the target, in one batch.
    const QStringList writes = requestsWith(mark, QStringLiteral("POST rest "));
    // The space after "rest" in the filter limits it to the batch address; a post to
    // "rest/devices/..." does not contain "POST rest ".
    ASSERT_EQ(writes.size(), 1) << requestsSince(mark).join(u'\n');
    EXPECT_TRUE(writes[0].contains(QStringLiteral(R"("url":"rest/devices/lights/groups/g1")"))) << writes[0];
    // The body of the inner request is itself a string within the batch, which is why its quotes
    // carry backslashes while those around the url above do not.
    EXPECT_TRUE(writes[0].contains(QStringLiteral(R"(\"deviceUrl\":\"/rest/devices/lights/l3\")")))
        << writes[0];
    // The luminaire now belongs to a group, so it drops out of the unassigned ones and "dl1 l3"
    // shrinks to "dl1".
    ASSERT_TRUE(waitUntil([this] {
        return shownSections()
            == QStringList({ "Tunable White luminaires: dv1", "Dimmable luminaires: dl1",
                "Switchable luminaires: dl2" });
    }));
    EXPECT_EQ(selectedIds(), QStringList());
    // The move also ends the identification that picking the luminaire had started: same address,
    // but with "identify" false.
    EXPECT_EQ(requestsWith(mark, QStringLiteral("lights/l3/identify")),
        QStringList({ R"(PUT rest/devices/lights/l3/identify {"identify":false,"identifyTime":30})" }));
}

TEST_F(GroupDetailsPageTest, autoplayWrapsAtBothEndsAndWorksThroughTheLuminairesUntilThePageLeaves)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(std::nullopt));
    ASSERT_TRUE(page()->autoplayButtons()->isVisible());
    press("AutoplayButton");
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "dv1" }); }));
    // The emergency luminaire has no section but autoplay visits it, last.
    const std::pair<const char*, QStringList> steps[] = {
        { "AutoplayPrevButton", { "l4" } },
        { "AutoplayNextButton", { "dv1" } },
        { "AutoplayNextButton", { "dl1" } },
        { "AutoplayPrevButton", { "dv1" } },
    };
    // The steps start from dv1: back wraps to l4, forward wraps to dv1, then come dl1 and dv1
    // again. Ending on dv1 matters, because the loop of moves below expects it to be the selected
    // one.
    for (const auto& [button, expected] : steps) {
        press(button);
        ASSERT_TRUE(waitUntil([&] { return selectionIs(expected); })) << button << selectedIds().join(u' ');
    }

    // One tap per luminaire: each move selects the next one.
    for (const QString id : { "dv1", "dl1", "l3", "dl2", "l4" }) {
        // The target section must have finished loading as well, since the selection can already
        // stand on the next luminaire while the targets are not ready for a tap.
        ASSERT_TRUE(waitUntil([&] { return selectionIs({ id }) && !page()->groupSection()->isLoading(); }))
            << id << selectedIds().join(u' ');
        settle(200);
        // The mark is taken anew for each luminaire, because the request of an earlier move also
        // contains "groups/g1" and would satisfy the wait at once.
        const qsizetype mark = requestMark();
        tap(target(QStringLiteral("Office")));
        ASSERT_TRUE(waitUntil([&] { return !requestsWith(mark, QStringLiteral("groups/g1")).isEmpty(); }))
            << id;
        // After the last luminaire the page leaves the stack, so the selection, which is read
        // through the page, must not be asked for again.
        if (id == QStringLiteral("l4"))
            break;
        ASSERT_TRUE(waitUntil([&] { return !selectionIs({ id }); }))
            << shownSections().join(u'\n') << requestsSince(mark).join(u'\n');
    }
    // One remaining entry is the overview: with nothing left to assign, the page has closed by
    // itself.
    ASSERT_TRUE(waitUntil([this] { return inputsStack().size() == 1; }));
}

TEST_F(GroupDetailsPageTest, pauseClearsTheSelectionAndAManualChoiceEndsAutoplay)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(std::nullopt));
    press("AutoplayButton");
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "dv1" }); }));
    press("AutoplayPauseButton");
    // Pausing drops the luminaire autoplay had picked, so a later tap on a group cannot move it
    // unnoticed.
    ASSERT_TRUE(waitUntil([this] { return selectionIs({}); }));
    ASSERT_TRUE(waitUntil([this] { return !page()->autoplayButtons()->isActive(); }));

    press("AutoplayButton");
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "dv1" }); }));
    ASSERT_TRUE(waitUntil([this] { return page()->autoplayButtons()->isActive(); }));
    // The tap adds to what autoplay had selected instead of replacing it, so dv1 stays in the
    // selection beside dl2 while autoplay ends.
    tap(lightTile(QStringLiteral("dl2")));
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "dv1", "dl2" }); }));
    ASSERT_TRUE(waitUntil([this] { return !page()->autoplayButtons()->isActive(); }));
}

TEST_F(GroupDetailsPageTest, aFailedMoveFlashesRedKeepsTheLuminaireAndShowsTheError)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(std::nullopt));
    tap(lightTile(QStringLiteral("l3")));
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "l3" }); }));
    // Gives requests of the tap time to finish, so that none of them uses up the failure armed
    // next.
    settle(300);
    // Every batch goes to "rest": the failure is armed just before the move's.
    controller->failFirst("POST", QStringLiteral("rest"), 500);
    tap(target(QStringLiteral("Office")));
    ASSERT_TRUE(waitUntil([this] { return target(QStringLiteral("Office"))->isFlashing(); }));
    // The flash comes for both outcomes, so its colour is what tells a failed move from a finished
    // one.
    EXPECT_FALSE(flashesGreen(target(QStringLiteral("Office"))));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSnackBarTitle")) != nullptr; }));
    // Leaves time in which a luminaire wrongly taken off the page would disappear, before the
    // section is checked.
    settle(500);
    EXPECT_TRUE(shownSections().contains(QStringLiteral("Dimmable luminaires: dl1 l3")))
        << shownSections().join(u'\n');
}

TEST_F(GroupDetailsPageTest, selectAllAndTheSectionCheckBoxAgree)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(std::nullopt));
    // Replaced boxes wait for their deletion hidden; while a section is rebuilt it shows none.
    const auto shownBox = [this](DeviceTileType type) -> ui::OmCheckBox* {
        for (auto* box :
            sectionOf(type)->findChildren<ui::OmCheckBox*>(QStringLiteral("GroupDetailsSelectAllCheckBox"))) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    };
    // The answer has three values: ticked, not ticked, or none while the section has no visible
    // box. An empty optional equals neither true nor false, so waits comparing with either simply
    // go on during a rebuild.
    const auto ticked = [&](DeviceTileType type) -> std::optional<bool> {
        const auto* box = shownBox(type);
        return box ? std::optional(box->isChecked()) : std::nullopt;
    };
    // The button is looked up inside its section, because it is found by an object name that is
    // not tied to a luminaire type.
    tap(sectionOf(DeviceTileType::dimmablelight)
            ->findChild<QWidget*>(QStringLiteral("GroupDetailsSelectAllButton")));
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "dl1", "l3" }); }));
    ASSERT_TRUE(waitUntil([&] { return ticked(DeviceTileType::dimmablelight) == true; }));
    // The other section's box stays clear, so the button acts on its own section only.
    EXPECT_EQ(ticked(DeviceTileType::activelight), false);

    // The check box deselects what "Select all" selected; tile taps that pick every luminaire tick it.
    tap(shownBox(DeviceTileType::dimmablelight));
    ASSERT_TRUE(waitUntil([this] { return selectionIs({}); }));
    ASSERT_TRUE(waitUntil([&] { return ticked(DeviceTileType::dimmablelight) == false; }));
    tap(lightTile(QStringLiteral("l3")));
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "l3" }); }));
    // The box was clear before this tap too, so a wait would end at once. The pause gives a wrong
    // tick time to appear: one of two luminaires must not be enough.
    settle(200);
    EXPECT_EQ(ticked(DeviceTileType::dimmablelight), false);
    tap(lightTile(QStringLiteral("dl1")));
    // The order is that of the taps, l3 before dl1, unlike after "Select all", which gave dl1
    // first.
    ASSERT_TRUE(waitUntil([this] { return selectionIs({ "l3", "dl1" }); }));
    ASSERT_TRUE(waitUntil([&] { return ticked(DeviceTileType::dimmablelight) == true; }));
}

TEST_F(GroupDetailsPageTest, renameChecksTheNameAndTheTitleFollowsTheSavedName)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(QStringLiteral("g1")));
    EXPECT_EQ(title(), QStringLiteral("Office"));
    ui::RenameGroupDialog* dialog = openRenameDialog();
    ASSERT_TRUE(dialog);
    auto* save = dialog->findChild<ui::OmTonalButton*>(QStringLiteral("SaveButton"));
    // The dialog opens with the name unchanged, and there is nothing to save yet.
    EXPECT_FALSE(save->isEnabled());
    // The kit paints a button that cannot be pressed in its disabled colours.
    EXPECT_FALSE(save->isPressable());
    // The button's pixels by whether it can be used: the same for every row of a kind, different between
    // them.
    std::map<bool, QImage> pixels;
    const QString forbidden
        = QStringLiteral("Special characters are not permitted. Permitted characters: * . - \\");
    // The rows cover both ends of the rule: a blank name is refused with the message for forbidden
    // characters, 40 characters pass and 41 are too long. One row has to be valid, or the pixel
    // comparison after the loop would lack its entry for the usable button.
    const struct
    {
        QString name;
        std::optional<QString> message;
    } rows[] = {
        { QString(), forbidden },
        { QStringLiteral("   "), forbidden },
        { QString(40, u'a'), std::nullopt },
        { QString(41, u'a'), QStringLiteral("The entered name is too long") },
    };
    for (const auto& row : rows) {
        typeName(dialog, row.name);
        EXPECT_EQ(dialog->field()->errorText(), row.message) << row.name;
        EXPECT_EQ(save->isEnabled(), !row.message) << row.name;
        EXPECT_EQ(save->isPressable(), !row.message) << row.name;
        const QImage now = save->grab().toImage();
        // try_emplace() stores a picture only if the key is new, so the first row of a kind sets
        // the reference and later ones are compared with it. Rows one, two and four share the key
        // false; the third alone is stored under true.
        EXPECT_TRUE(pixels.try_emplace(!row.message, now).first->second == now) << row.name;
    }
    EXPECT_FALSE(pixels.at(true) == pixels.at(false));

    // A refused write keeps the dialog and its text.
    controller->failFirst("PUT", QStringLiteral("rest/devices/lights/groups/g1"), 500);
    typeName(dialog, QStringLiteral("Reception"));
    tap(save);
    ASSERT_TRUE(waitUntil([&] { return dialog->failureLabel()->isVisible(); }));
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Reception"));
    // The title still shows the old name, so it follows the saved name and not the text in the
    // dialog.
    EXPECT_EQ(title(), QStringLiteral("Office"));
    // Taken after the refused write, so the count below covers the second attempt alone.
    const qsizetype mark = requestMark();
    tap(save);
    ASSERT_TRUE(
        waitUntil([this] { return find<ui::RenameGroupDialog>(QStringLiteral("OmDialog")) == nullptr; }));
    const QStringList writes = requestsWith(mark, QStringLiteral("PUT rest/devices/lights/groups/g1"));
    ASSERT_EQ(writes.size(), 1) << requestsSince(mark).join(u'\n');
    EXPECT_TRUE(writes[0].contains(QStringLiteral(R"("name":"Reception")"))) << writes[0];
    // The title is awaited separately, because the dialog can close before the page has taken over
    // the new name.
    ASSERT_TRUE(waitUntil([this] { return title() == QStringLiteral("Reception"); }));
}

TEST_F(GroupDetailsPageTest, aConfirmedDeletionRemovesTheGroupAndLeavesThePage)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(QStringLiteral("g1")));
    EXPECT_EQ(inputsStack(), QStringList({ ui::routes::inputOverview, ui::routes::groupDetails }));
    openSettings();
    // The confirm button of the settings dialog does not delete yet; it opens a second dialog that
    // asks first.
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) != nullptr; }));
    const qsizetype mark = requestMark();
    // The button is searched inside the deletion dialog, since the settings dialog used the same
    // object name for its own.
    tap(find(QStringLiteral("DeleteGroupDialog"))->findChild<QWidget*>(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return inputsStack().size() == 1; }));
    // The filter names the whole collection, so the deletion of a further group would show up here
    // as well.
    EXPECT_EQ(requestsWith(mark, QStringLiteral("DELETE rest/devices/lights/groups")),
        QStringList({ "DELETE rest/devices/lights/groups/g1" }));
}

TEST_F(GroupDetailsPageTest, aGroupDeletedElsewhereClosesThePageAndEndsTheIdentification)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(QStringLiteral("g2")));
    const qsizetype mark = requestMark();
    tap(lightTile(QStringLiteral("l2")));
    // One request at this point is the start of the identification; the end of the test waits for
    // the second, which stops it.
    ASSERT_TRUE(
        waitUntil([&] { return requestsWith(mark, QStringLiteral("lights/l2/identify")).size() == 1; }));
    shoot(QStringLiteral("group_details_selection"));

    // Another client deletes the group; the next read of the list tells.
    auto& store = controller->resources();
    // The group has to go in two places, its own resource and the list, so that the controller's
    // answers agree with each other.
    store.remove(QStringLiteral("rest/devices/lights/groups/g2"));
    // This is a copy of the stored list. The changes below reach the controller only through
    // set().
    auto list = *store.get(QStringLiteral("rest/devices/lights/groups"));
    auto& groups = list["groups"];
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [](const auto& entry) { return entry["id"] == "g2"; }),
        groups.end());
    // The count is stored beside the entries and has to be adjusted by hand after the removal.
    list["groupCount"] = groups.size();
    store.set(QStringLiteral("rest/devices/lights/groups"), list);
    // Without this the next read could be answered from what the application already holds and
    // would not notice the deletion.
    registry.get<infra::IGroupRestApi>()->invalidateAll();
    foundation::fireAndForget(ui::HolderProvider::read<app::GetGroupsCubit>(*sessionRoot())->getAllGroups());
    ASSERT_TRUE(waitUntil([this] { return inputsStack().size() == 1; }));
    // The page is gone by now, so the end of the identification can be seen in the requests alone.
    ASSERT_TRUE(waitUntil([&] {
        return requestsWith(mark, QStringLiteral("lights/l2/identify")).size() == 2;
    })) << requestsSince(mark).join(u'\n');
}

TEST_F(GroupDetailsPageTest, aFilterHidingEveryLuminaireShowsTheFilterTileUntilItIsReset)
{
    ASSERT_NO_FATAL_FAILURE(openGroupPage(QStringLiteral("g2")));
    const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*sessionRoot());
    foundation::fireAndForget(filter->selectStructure(QStringLiteral("office")));
    // The group still has its luminaire l2, but the filter lets none through. That case has its
    // own tile, and the message box for a group without luminaires must stay away.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("NoFilteredLightsTile")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("NoLightsMessageBox")));
    // With no luminaire on show there is nothing to move, so the targets are hidden too.
    EXPECT_FALSE(page()->groupSection()->isVisible());
    filter->resetFilter();
    // The luminaire returns without the page being opened again.
    ASSERT_TRUE(waitUntil([this] { return shownSections() == QStringList({ "Dimmable luminaires: l2" }); }));
}

} // namespace
