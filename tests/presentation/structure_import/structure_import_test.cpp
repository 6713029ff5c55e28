/*
 * Drives the import of a light plan through the real screens, from the file menu of an empty
 * building tree to what the simulated controller has stored. The fixture swaps the file picker for
 * a scripted one, logs in, loads the repositories and opens the structure tab; its helpers then
 * pick files, read the summary and press its buttons. The tests follow a first import and an
 * update, archives, unreadable files, a cancelled read, a partial selection with a failed upload,
 * and an update that costs device assignments. Lookups return null for what is not shown, so most
 * steps wait for a widget before touching it.
 */
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/platform/file_picker.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/building_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_count_row.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/structure_filter/structure_selection_tree.h"
#include "support/dxf/large_plan_writer.h"
#include "support/dxf/test_archive.h"
#include "support/run_task.h"
#include "support/scripted_file_picker.h"
#include "support/ui/screen/screen_fixture.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>

namespace {

using Json = test::ResourceStore::Json;

QByteArray fixturePlan(const QString& name)
{
    // The plans are read from the source tree, so the environment variable has to name its root.
    QFile file(qEnvironmentVariable("QUORVANE_SOURCE_DIR")
        + QStringLiteral("/tests/infrastructure/light_management/dxf_import/fixtures/plans/") + name);
    // A plan that cannot be opened fails the test but does not stop it: the caller goes on with
    // empty content.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A drawing without the room layer.
const QByteArray planWithoutRooms = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

// The light-plan import as the user starts it from the building tree of an apex controller without
// buildings: files picked in the open dialog, then the summary of the plan.
class StructureImportTest : public test::ScreenFixture
{
protected:
    // The persona is chosen in the constructor so that it stands before SetUp() starts the screen.
    StructureImportTest() { persona = test::Persona::apexSuperuser(); }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Replaces the stored buildings with an empty list before the login, so that the tree
        // loads without any.
        controller->resources().set(
            QStringLiteral("rest/devices/structures/"), { { "projects", Json::array() } });
        // The registered picker has to go before the scripted one takes its place. The factory
        // holds its own copy of the shared pointer, so each lookup yields the very object whose
        // answer the tests set.
        registry.unregister<domain::FilePicker>();
        registry.registerFactory<domain::FilePicker>([picker = picker] { return picker; });
        logInToSessionRoot();
        // The repositories are loaded as the dashboard's preloading gate loads them after a login.
        const auto preloaded
            = test::runTask(registry.get<app::DataPreloadingCubit>()->init(), std::chrono::seconds(20));
        // A fatal failure here ends SetUp(), and the test body is then skipped instead of running
        // on a half-loaded session.
        ASSERT_TRUE(preloaded.finished && !preloaded.threw());
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("StructurePageIcon")) != nullptr; }));
        QTest::mouseClick(find(QStringLiteral("StructurePageIcon")), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("StructureOverviewPage")) != nullptr; }));
        QTest::qWait(200);
    }

    // Writes a file into the fixture's directory and returns its full path, ready to be handed to
    // pick().
    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        test::writeFile(path, content);
        return path;
    }
    // Picks the files through the app bar's settings menu.
    void pick(const QStringList& paths)
    {
        // The answer is set before the menu entry is tapped, because the tap is what asks the
        // picker for files.
        picker->openAnswer = paths;
        // The entry only exists while the menu is open, so the button is pressed first and the
        // entry awaited.
        find<ui::OmAppBarActionButton>(QString())->button()->click();
        ASSERT_TRUE(waitUntil(
            [this] { return find(QStringLiteral("StructureOverviewSelectFileMenuEntry")) != nullptr; }));
        find<ui::OmContextMenuEntry>(QStringLiteral("StructureOverviewSelectFileMenuEntry"))->tap();
    }
    bool summaryShown() const { return find(QStringLiteral("StructureImportPage")) != nullptr; }
    // The summary's planned luminaires and sensors.
    QStringList plannedCounts() const
    {
        // Lights come first, then sensors. A tile that is not shown adds an empty text, so the
        // list keeps two entries and a comparison fails cleanly instead of reading through null.
        QStringList counts;
        for (const char* tile : { "StructureImportLightCount", "StructureImportSensorCount" }) {
            auto* shown = find<ui::DeviceTile>(QLatin1String(tile));
            counts.append(shown ? shown->row()->countLabel()->text() : QString());
        }
        return counts;
    }
    QString appBarText(const QString& part) const
    {
        // An absent label reads as an empty text, which makes the comparison fail without a crash.
        auto* label = find<ui::OmLabel>(part);
        return label ? label->text() : QString();
    }
    QWidget* textShown(const QString& text) const
    {
        // Compares the whole text and skips hidden labels, since widgets of covered pages can
        // still be children of the root.
        for (ui::OmLabel* label : root().findChildren<ui::OmLabel*>()) {
            if (label->isVisible() && label->text() == text)
                return label;
        }
        return nullptr;
    }
    ui::OmButton* importButton() const
    {
        return find<ui::OmButton>(QStringLiteral("StructureOverviewImportDxfButton"));
    }
    QWidget* treeRow(const QString& name) const
    {
        // Starts at the visible label and climbs to the row that holds it. The result is null when
        // the text is not shown, and also when it stands somewhere outside the tree.
        QWidget* label = textShown(name);
        while (label && !label->objectName().startsWith(QStringLiteral("StructureSelectionRow_")))
            label = label->parentWidget();
        return label;
    }
    // A click on the tree's row of that name once it shows: a click redraws the tree, rows and all.
    void clickRow(const QString& name)
    {
        ASSERT_TRUE(waitUntil([&] { return treeRow(name) != nullptr; })) << name.toStdString();
        // The row is looked up anew for the click instead of being kept, as a redraw may have
        // replaced the earlier one.
        QTest::mouseClick(treeRow(name), Qt::LeftButton);
    }
    void closeAlert()
    {
        // Expects an open alert; without a confirm button the helper fails here rather than
        // clicking through null.
        ui::OmDialogConfirmButton* ok = find<ui::OmDialogConfirmButton>(QString());
        ASSERT_TRUE(ok);
        ok->click();
    }
    Json projects() const
    {
        // Returns a copy, so a caller holds the state at the time of the call and has to ask again
        // after an import.
        return (*controller->resources().get(QStringLiteral("rest/devices/structures/")))["projects"];
    }
    QStringList storedRoomNames() const
    {
        // Flattens buildings, floors and rooms in stored order, so comparing the list checks the
        // order and the absence of further rooms as well as the names.
        QStringList names;
        for (const Json& project : projects())
            for (const Json& floor : project["floors"])
                for (const Json& room : floor["rooms"])
                    names.append(QString::fromStdString(room["name"].get<std::string>()));
        return names;
    }
    QWidget* snackBar() const { return ui::OmOverlayLayer::of(&root())->messenger()->current(); }
    void importAndReturn()
    {
        // An import can only start while the button is pressable, so a plan with nothing to import
        // fails here at once instead of running into the wait below.
        ASSERT_TRUE(importButton() && importButton()->isPressable());
        importButton()->click();
        // Both conditions are needed: the summary has to be gone and the tree back before a test
        // picks the next file.
        ASSERT_TRUE(waitUntil(
            [this] { return !summaryShown() && find(QStringLiteral("StructureOverviewPage")) != nullptr; }));
    }

    // Shared with the registered factory, so a path set here is what the application's next open
    // dialog returns.
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
};

TEST_F(StructureImportTest, APlanGoesStraightToTheSummaryAndAgainOffersAnUpdate)
{
    // A single plan needs no choice: the summary follows the pick directly.
    pick({ file(QStringLiteral("depot.dxf"), fixturePlan(QStringLiteral("millimetres.dxf"))) });
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    EXPECT_EQ(appBarText(QStringLiteral("OmAppBarTitle")), QStringLiteral("Depot Nord"));
    // Only the end is compared, because the subtitle of a plain file may carry more than its name.
    EXPECT_TRUE(appBarText(QStringLiteral("OmAppBarSubTitle")).endsWith(QStringLiteral("depot.dxf")));
    EXPECT_TRUE(find(QStringLiteral("FloorStructure")));
    EXPECT_TRUE(treeRow(QStringLiteral("Lager Süd")));
    EXPECT_EQ(importButton()->label()->text(), QStringLiteral("Import"));
    QTest::qWait(200);
    shoot(QStringLiteral("structure_import_summary"));
    importAndReturn();
    EXPECT_EQ(storedRoomNames(), QStringList { QStringLiteral("Lager Süd") });
    // The id is read from the controller, since a newly stored building's id is not known
    // beforehand.
    EXPECT_TRUE(waitUntil([this] {
        return find(QStringLiteral("BuildingEntry_")
                   + QString::fromStdString(projects()[0]["id"].get<std::string>()))
            != nullptr;
    }));

    // The same content again now meets the building stored by the first import, which turns the
    // button's text from "Import" to "Update".
    pick({ file(QStringLiteral("depot.dxf"), fixturePlan(QStringLiteral("millimetres.dxf"))) });
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    EXPECT_EQ(importButton()->label()->text(), QStringLiteral("Update"));
    // Nothing changed since: the floor offers no room.
    EXPECT_EQ(treeRow(QStringLiteral("Lager Süd")), nullptr);
    // With no room on offer there is nothing to send, so the update cannot be started.
    EXPECT_FALSE(importButton()->isPressable());
}

TEST_F(StructureImportTest, ArchivesOfferTheirPlansAndTheHiddenOneNever)
{
    const QString tar = dir.filePath(QStringLiteral("one.tar"));
    test::writeArchive(
        tar, test::TestArchive::tar, { { "plans/crlf.dxf", fixturePlan(QStringLiteral("crlf.dxf")) } });
    // An archive with one plan behaves like a plain file: no selection dialog comes in between.
    pick({ tar });
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    // For a plan from an archive the subtitle is its path inside the archive, compared here in
    // full.
    EXPECT_EQ(appBarText(QStringLiteral("OmAppBarSubTitle")), QStringLiteral("plans/crlf.dxf"));
    find<ui::OmButton>(QStringLiteral("StructureOverviewCancelDxfButton"))->click();
    ASSERT_TRUE(waitUntil([this] { return !summaryShown(); }));
    // Leaving the summary by its cancel button must not have stored anything.
    EXPECT_TRUE(projects().empty());

    const QString zip = dir.filePath(QStringLiteral("three.zip"));
    // Four entries, one of them with a file name that starts with a dot; the dialog should
    // therefore offer three.
    test::writeArchive(zip, test::TestArchive::zip,
        { { "a/overlap.dxf", fixturePlan(QStringLiteral("overlap.dxf")) },
            { "b/.hidden.dxf", fixturePlan(QStringLiteral("crlf.dxf")) },
            { "b/room_names.dxf", fixturePlan(QStringLiteral("room_names.dxf")) },
            { "depot.dxf", fixturePlan(QStringLiteral("millimetres.dxf")) } });
    pick({ zip });
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmSelectionDialog>(QString()) != nullptr; }));
    auto* choice = find<ui::OmSelectionDialog>(QString());
    // The first plan is preselected as index 0, so confirming without a choice takes
    // a/overlap.dxf, which the subtitle at the end confirms.
    EXPECT_EQ(choice->value(), std::optional<QVariant>(QVariant(0)));
    for (const char* name : { "a/overlap.dxf", "b/room_names.dxf", "depot.dxf" })
        EXPECT_TRUE(textShown(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(textShown(QStringLiteral("b/.hidden.dxf")));
    choice->confirmButton()->click();
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    EXPECT_EQ(appBarText(QStringLiteral("OmAppBarSubTitle")), QStringLiteral("a/overlap.dxf"));
}

TEST_F(StructureImportTest, FailuresAndWarningsAreTold)
{
    // Each row is one file that ends in an alert: what it is, its name and content, and the text
    // the user is told.
    const struct
    {
        const char* what;
        QString name;
        QByteArray content;
        QString told;
    } failures[] = {
        { "a text file", QStringLiteral("notes.txt"), "a shopping list\n",
            QStringLiteral("No files could be found") },
        { "a damaged plan", QStringLiteral("broken.dxf"), "  0\nSECTION\nnot a code\nHEADER\n",
            QStringLiteral("The file could not be read") },
    };
    for (const auto& failure : failures) {
        pick({ file(failure.name, failure.content) });
        ASSERT_TRUE(waitUntil([this, &failure] { return textShown(failure.told) != nullptr; }))
            << failure.what;
        closeAlert();
        // The alert has to be gone before the next file is picked, or its text and button could be
        // taken for those of the next row.
        ASSERT_TRUE(waitUntil([this, &failure] { return textShown(failure.told) == nullptr; }))
            << failure.what;
        EXPECT_FALSE(summaryShown()) << failure.what;
    }

    // A plan that can be read but holds no rooms is a warning and not a failure: the summary waits
    // behind the alert and opens once it is closed.
    pick({ file(QStringLiteral("empty.dxf"), planWithoutRooms) });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("warningItem_0")) != nullptr; }));
    EXPECT_TRUE(textShown(QStringLiteral("No rooms could be found.")));
    EXPECT_TRUE(textShown(QStringLiteral("Is the layer named correctly?")));
    EXPECT_FALSE(summaryShown());
    closeAlert();
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    // The summary of an empty plan can be looked at but not imported.
    EXPECT_FALSE(importButton()->isPressable());
    EXPECT_TRUE(projects().empty());
}

TEST_F(StructureImportTest, CancelWhileReadingReturnsToTheTreeForGood)
{
    const QString large = dir.filePath(QStringLiteral("large.dxf"));
    // The plan is made large so that reading it lasts long enough for the progress dialog to
    // appear and be cancelled.
    test::writeLargePlan(large, 40 * 1024 * 1024, 12);
    pick({ large });
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmProgressDialog>(QString()) != nullptr; }));
    EXPECT_TRUE(textShown(QStringLiteral("File is being read")));
    find<ui::OmProgressDialog>(QString())->findChild<ui::OmButton*>()->click();
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmProgressDialog>(QString()) == nullptr; }));
    // Closing the dialog alone would not prove a cancel. No active thread in the pool within two
    // seconds shows that the read itself ended early.
    EXPECT_TRUE(waitUntil(
        [] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, std::chrono::seconds(2)))
        << "the worker gave the read up";
    // Leaves time for a late result to arrive; had the cancelled read still been delivered, the
    // summary or a dialog would show by now.
    QTest::qWait(1000);
    EXPECT_FALSE(summaryShown());
    EXPECT_TRUE(find(QStringLiteral("StructureOverviewPage")));
    EXPECT_FALSE(find<ui::OmValueDialog>(QString()));
}

TEST_F(StructureImportTest, TheChosenRoomsAreImportedAloneAndAFailedUploadCanBeRetried)
{
    pick({ file(QStringLiteral("overlap.dxf"), fixturePlan(QStringLiteral("overlap.dxf"))) });
    ASSERT_TRUE(waitUntil([this] { return summaryShown() && treeRow(QStringLiteral("West")); }));
    // Both rooms start selected, with 3 lights and 1 sensor planned between them.
    EXPECT_EQ(plannedCounts(), (QStringList { QStringLiteral("3"), QStringLiteral("1") }));
    // A click on a selected row takes it out. Without "West" the counts fall from 3 and 1 to 1 and
    // 0.
    clickRow(QStringLiteral("West"));
    EXPECT_TRUE(waitUntil([this] {
        return plannedCounts() == QStringList { "1", "0" };
    })) << plannedCounts().join(u' ');
    // Taking out the last selected room disables the import; the second click selects it again and
    // enables it, leaving "Ost" alone for the upload.
    clickRow(QStringLiteral("Ost"));
    ASSERT_TRUE(waitUntil([this] { return !importButton()->isPressable(); }));
    clickRow(QStringLiteral("Ost"));
    ASSERT_TRUE(waitUntil([this] { return importButton()->isPressable(); }));

    // Only the first matching POST fails, so the later retry gets through without any change to
    // the setup.
    controller->failFirst("POST", QStringLiteral("rest/devices/structures/?"), 500);
    importButton()->click();
    ASSERT_TRUE(waitUntil([this] { return snackBar() != nullptr; }));
    // The button coming back is the sign that the failed upload has ended and a new one may start.
    ASSERT_TRUE(waitUntil([this] { return importButton()->isPressable(); }));
    EXPECT_TRUE(summaryShown());
    EXPECT_TRUE(projects().empty());

    // The retry uses the selection as it was before the failure, which is why only "Ost" ends up
    // stored.
    importAndReturn();
    EXPECT_EQ(storedRoomNames(), QStringList { QStringLiteral("Ost") });
}

// An update that would take devices off the stored floor asks first.
TEST_F(StructureImportTest, AnUpdateThatDropsAssignmentsAsksFirst)
{
    pick({ file(QStringLiteral("depot.dxf"), fixturePlan(QStringLiteral("millimetres.dxf"))) });
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    importAndReturn();
    const auto buildings = registry.get<domain::BuildingRepository>();
    // The repository learns of the imported building on its own schedule, so begin() is only used
    // once there is a room.
    ASSERT_TRUE(waitUntil([&buildings] { return !buildings->getRoomsOf().isEmpty(); }));
    const QString room = buildings->getRoomsOf().begin()->id();
    // Puts a light into the imported room through the repository. This is the assignment that the
    // second import would drop.
    const auto placed = test::runTask(buildings->handleUpdate(room, [room](const domain::Building& building) {
        return building.addDevicesToRoom(room, { QStringLiteral("l1") });
    }));
    ASSERT_TRUE(placed.finished && !placed.threw());

    pick({ file(QStringLiteral("depot.dxf"), fixturePlan(QStringLiteral("millimetres.dxf"))) });
    ASSERT_TRUE(waitUntil([this] { return summaryShown(); }));
    // The plan is the same as before, yet the update is on offer: the assigned light makes the
    // stored floor differ from the plan.
    ASSERT_TRUE(importButton()->isPressable());
    const qsizetype before = controller->requests().size();
    importButton()->click();
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmValueDialog>(QString()) != nullptr; }));
    EXPECT_TRUE(textShown(QStringLiteral("The assignments of all associated devices will be lost.")));
    QTest::keyClick(find<ui::OmValueDialog>(QString()), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmValueDialog>(QString()) == nullptr; }));
    QTest::qWait(200);
    // Escape must leave the controller untouched. The count covers reads as well as writes, and
    // the short wait before it lets a late request show up.
    EXPECT_EQ(controller->requests().size(), before);
    EXPECT_TRUE(summaryShown());

    // The second attempt answers the same question with the confirm button, and only then do
    // requests go out.
    importButton()->click();
    ASSERT_TRUE(waitUntil([this] { return find<ui::OmValueDialog>(QString()) != nullptr; }));
    find<ui::OmValueDialog>(QString())->confirmButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !summaryShown(); }));
    EXPECT_GT(controller->requests().size(), before);
}

} // namespace
