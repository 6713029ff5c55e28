/*
 * Checks the building tree end to end: what it shows, what its menus and dialogs allow, and what
 * each edit or drag writes to the simulated controller. JSON builders add buildings to the demo
 * installation before the login, and a base fixture then logs in, loads the repositories, opens
 * the tab and offers helpers to find rows, use menus and read back stored projects. Derived
 * fixtures add a second building, mouse drags, a floor of 60 rooms or a controller without the
 * apex feature. The tests compare the visible rows with the stored data, and count requests from a
 * remembered position to tell their own writes from earlier ones.
 */
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/building_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/expand_arrow.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/room_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "support/run_task.h"
#include "support/ui/screen/screen_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

using Json = test::ResourceStore::Json;

// Path of the resource that holds all buildings; reading and replacing them both go through it.
const QString structures = QStringLiteral("rest/devices/structures/");

bool bySortIndex(const Json& a, const Json& b)
{
    // An entry without a sort index counts as 0 and so sorts among the first.
    return a.value("sortIndex", 0) < b.value("sortIndex", 0);
}

Json roomJson(const char* id, const char* name, const char* floor, int index)
{
    // The base area of 4 by 3 describes the same rectangle as the four corners of the room
    // geometry below; a change to one has to be made in the other.
    const Json geometry
        = { { "baseareax", 4 }, { "baseareay", 3 }, { "height", 2.5 }, { "offsetx", 0 }, { "offsety", 0 } };
    return { { "id", id }, { "name", name }, { "type", "room" }, { "actionCount", 0 }, { "sortIndex", index },
        { "parentId", floor }, { "structureUrl", "" }, { "groupIds", Json::array() },
        { "tags", Json::array() }, { "geometry", geometry },
        { "roomGeometry",
            Json::array({ { { "x", 0 }, { "y", 0 } }, { { "x", 4 }, { "y", 0 } }, { { "x", 4 }, { "y", 3 } },
                { { "x", 0 }, { "y", 3 } } }) },
        { "devicePositions", Json::array() } };
}

Json floorJson(const char* id, const char* name, int index, Json rooms)
{
    // The parent is fixed to "b9", the annex. A floor meant for another building needs its parent
    // replaced afterwards.
    return { { "id", id }, { "name", name }, { "type", "floor" }, { "actionCount", 0 },
        { "sortIndex", index }, { "backgroundimage", "" }, { "parentId", "b9" }, { "structureUrl", "" },
        { "tags", Json::array() }, { "rooms", std::move(rooms) } };
}

// A second building, sorting before the demo's "Demo office": two floors with rooms and one without.
Json annex()
{
    // "Annex" sorts before "Demo office" by name. The attic stays without rooms on purpose: the
    // tests use it for the note of an empty floor and for the menu without device assignment.
    return { { "id", "b9" }, { "name", "Annex" }, { "type", "project" }, { "actionCount", 0 },
        { "author", "" }, { "description", "" }, { "number", "" }, { "structureUrl", "" },
        { "floors",
            Json::array(
                { floorJson("f9", "Workshop", 0,
                      Json::array({ roomJson("r9", "Lab", "f9", 0), roomJson("r8", "Store", "f9", 1) })),
                    floorJson("f7", "Upper floor", 1, Json::array({ roomJson("r7", "Studio", "f7", 0) })),
                    floorJson("f8", "Attic", 2, Json::array()) }) } };
}

// A building sorting after the others whose one floor has more rooms than the window shows.
Json longHall(int rooms)
{
    Json list = Json::array();
    for (int index = 0; index < rooms; ++index) {
        const std::string number = std::to_string(index);
        // The temporary strings live until the end of this statement, so their pointers stay valid
        // while the room is built.
        list.push_back(roomJson(("h" + number).c_str(), ("Hall room " + number).c_str(), "fh", index));
    }
    Json floor = floorJson("fh", "Hall floor", 0, std::move(list));
    // The floor builder wrote the annex as parent, so it is pointed at this building instead.
    floor["parentId"] = "b8";
    // Takes the annex as a template for the remaining fields; id, name and floors are replaced, so
    // none of its rooms stay behind.
    Json building = annex();
    building["id"] = "b8";
    building["name"] = "Long hall";
    building["floors"] = Json::array({ std::move(floor) });
    return building;
}

// The building tree as a commissioning engineer meets it on the structures tab, over the simulated
// controller's demo installation.
class StructureOverviewTest : public test::ScreenFixture
{
protected:
    // The persona is a parameter so that a derived fixture can choose another controller before
    // SetUp() runs.
    explicit StructureOverviewTest(test::Persona who = test::Persona::apexSuperuser())
    {
        persona = std::move(who);
    }

    // Returns the whole stored document, with the list under its "projects" key, whereas
    // setProjects() takes the bare list and wraps it.
    Json projects() const { return *controller->resources().get(structures); }
    void setProjects(Json list)
    {
        controller->resources().set(structures, { { "projects", std::move(list) } });
    }
    void addAnnex()
    {
        // Storing replaces the complete list, so the present one is read first; otherwise the demo
        // building would be lost.
        Json list = projects()["projects"];
        list.push_back(annex());
        setProjects(std::move(list));
    }

    // Logs in and taps the structures tab's icon.
    void tapTab()
    {
        // Returns right after the click, without waiting for the page, so that a test can look at
        // the very turn in which it appears.
        logInToSessionRoot();
        // The repositories are loaded as the dashboard's preloading gate loads them after a login.
        const auto preloaded
            = test::runTask(registry.get<app::DataPreloadingCubit>()->init(), std::chrono::seconds(20));
        ASSERT_TRUE(preloaded.finished && !preloaded.threw());
        // Writes the groups' first reads start may not count as the tests' own.
        ASSERT_TRUE(waitUntilQuiet());
        QTest::mouseClick(find(QStringLiteral("StructurePageIcon")), Qt::LeftButton);
    }
    void openTab()
    {
        // A fatal failure inside a helper only leaves that helper. This macro passes the failure
        // on, so the wait below does not run on a failed login.
        ASSERT_NO_FATAL_FAILURE(tapTab());
        // With buildings stored the tree's rows are the sign that the page stands; without any it
        // is the create tile.
        ASSERT_TRUE(waitUntil([this] {
            return !rows(QStringLiteral("BuildingEntry_")).isEmpty()
                || find(QStringLiteral("StructureOverviewSelectCreateButton")) != nullptr;
        }));
        QTest::qWait(100);
    }
    // The row once it is shown: after an edit the tree may redraw once more, its rows briefly gone.
    template <typename Row> Row* shownRow(const QString& name)
    {
        // The predicate keeps its latest find in this variable. When the wait runs out the result
        // is null, so asking for a row that should be absent is possible but takes the whole
        // waiting time.
        Row* row = nullptr;
        waitUntil([this, &name, &row] { return (row = find<Row>(name)) != nullptr; });
        return row;
    }
    ui::BuildingEntry* building(const QString& id)
    {
        return shownRow<ui::BuildingEntry>(QStringLiteral("BuildingEntry_") + id);
    }
    ui::FloorList* floor(const QString& id)
    {
        return shownRow<ui::FloorList>(QStringLiteral("FloorList_") + id);
    }
    ui::RoomEntry* room(const QString& id)
    {
        return shownRow<ui::RoomEntry>(QStringLiteral("RoomEntry_") + id);
    }
    static QString nameOf(const ui::StructureEntryHeader* header) { return header->nameLabel()->text(); }
    // The name on the visible row "BuildingEntry_<id>", "FloorList_<id>" or "RoomEntry_<id>"; empty without
    // it.
    QString shownName(const QString& row) const
    {
        // The header's label is the name as the user sees it, which may lag behind the stored one
        // until the tree redraws.
        QWidget* entry = find(row);
        return entry ? nameOf(entry->findChild<ui::StructureEntryHeader*>()) : QString();
    }
    // The names of the visible rows of one kind ("BuildingEntry_", "FloorList_", "RoomEntry_"), top down.
    QStringList rows(const QString& prefix) const
    {
        QList<QWidget*> found;
        // Visible here means not hidden: a row scrolled out of the window still counts, while the
        // rooms of a collapsed floor do not.
        for (QWidget* row : root().findChildren<QWidget*>()) {
            if (row->objectName().startsWith(prefix) && row->isVisible())
                found.append(row);
        }
        // Children come in the order of the widget tree, so they are sorted by their height on the
        // screen to give the order a user reads.
        std::ranges::sort(found, {}, [](QWidget* row) { return row->mapToGlobal(QPoint(0, 0)).y(); });
        QStringList names;
        for (QWidget* row : found)
            names.append(nameOf(row->findChild<ui::StructureEntryHeader*>()));
        return names;
    }
    void openSettings()
    {
        // A menu that is still closing would be found in place of the new one, so it has to be
        // gone first.
        ASSERT_TRUE(waitUntil([this] { return find<ui::OmContextMenu>(QString()) == nullptr; }));
        find<ui::OmAppBarActionButton>(QString())->button()->click();
    }
    // Once the menu opened before has gone.
    void openMenu(ui::StructureEntryHeader* header)
    {
        // Callers pass on the result of a lookup; a missing row fails here instead of crashing on
        // the next line.
        ASSERT_TRUE(header);
        ASSERT_TRUE(waitUntil([this] { return find<ui::OmContextMenu>(QString()) == nullptr; }));
        header->findChild<ui::OmIconButton*>(QStringLiteral("OptionButton"))->click();
        ASSERT_TRUE(waitUntil([this] { return find<ui::OmContextMenu>(QString()) != nullptr; }));
        QTest::qWait(100);
    }
    QStringList menuEntries() const
    {
        // Needs an open menu. The keys identify the entries independently of their displayed
        // texts.
        QStringList keys;
        for (auto* entry : find<ui::OmContextMenu>(QString())->findChildren<ui::OmContextMenuEntry*>())
            keys.append(entry->information().key);
        return keys;
    }
    void tapEntry(const QString& key)
    {
        // The menu may still be opening, so the entry is awaited before the tap.
        ASSERT_TRUE(waitUntil([this, key] { return find<ui::OmContextMenuEntry>(key) != nullptr; }));
        find<ui::OmContextMenuEntry>(key)->tap();
    }
    ui::OmValueDialog* dialog() const { return find<ui::OmValueDialog>(QString()); }
    QLineEdit* nameField() const
    {
        // Null while no naming dialog is open, which lets callers wait for the field itself.
        auto* field = find<ui::OmTextInputField>(QStringLiteral("OmDialogTextField"));
        return field ? field->lineEdit() : nullptr;
    }
    std::optional<QString> nameError() const
    {
        // Expects an open naming dialog. No value means that the dialog accepts the name.
        return find<ui::OmTextInputField>(QStringLiteral("OmDialogTextField"))->errorText();
    }
    bool confirmEnabled() const { return dialog()->confirmButton()->isEnabled(); }
    void typeName(const QString& text)
    {
        ASSERT_TRUE(waitUntil([this] { return nameField() != nullptr; }));
        QLineEdit* field = nameField();
        // A rename starts with the old name in the field, so that is removed first. The text goes
        // in as key presses, which takes it through the same checks as a user's typing.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    void confirm()
    {
        dialog()->confirmButton()->click();
        // Waits for the dialog to leave, so that the next step cannot find the old one.
        ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
    }
    // "METHOD path" of every write since `from`.
    QStringList writesSince(qsizetype from) const
    {
        // The start is a request count taken earlier. With 7 requests at that time, the loop
        // begins at index 7, the first one made afterwards.
        QStringList writes;
        const auto& requests = controller->requests();
        for (qsizetype index = from; index < requests.size(); ++index) {
            // Reads are left out because the page may fetch again at any time, which says nothing
            // about an edit.
            if (requests.at(index).method != "GET")
                writes.append(
                    QString::fromLatin1(requests.at(index).method) + u' ' + requests.at(index).path);
        }
        return writes;
    }
    // The stored project `id`, as the controller holds it.
    Json project(const std::string& id) const
    {
        // The copy needs a name of its own: the loop runs over a part of it, and a temporary would
        // be gone before the first step.
        const Json all = projects();
        for (const Json& entry : all["projects"]) {
            if (entry["id"] == id)
                return entry;
        }
        // An unknown id gives a JSON null, not an empty project.
        return nullptr;
    }
    // The room names of each floor of a stored project, floors and rooms in their stored order.
    QList<QStringList> storedRooms(const std::string& id) const
    {
        // Sorts copies by their sort index, because the order in the stored array need not be the
        // order the tree shows. The controller's data stays as it is.
        Json floors = project(id)["floors"];
        std::sort(floors.begin(), floors.end(), bySortIndex);
        QList<QStringList> names;
        for (Json& entry : floors) {
            Json rooms = entry["rooms"];
            std::sort(rooms.begin(), rooms.end(), bySortIndex);
            QStringList list;
            for (const Json& room : rooms)
                list.append(QString::fromStdString(room["name"].get<std::string>()));
            // A floor without rooms adds an empty list, so positions in the result match the
            // floors' order.
            names.append(list);
        }
        return names;
    }
    QWidget* snackBar() const { return ui::OmOverlayLayer::of(&root())->messenger()->current(); }
};

class ApexStructureTest : public StructureOverviewTest
{
protected:
    void SetUp() override
    {
        StructureOverviewTest::SetUp();
        // Has to come before the login, since the repositories load what is stored at that time.
        addAnnex();
        ASSERT_NO_FATAL_FAILURE(openTab());
        // Taken once the tree stands, so the requests of login and loading do not count as a
        // test's own writes.
        opened = controller->requests().size();
    }

    // The requests the controller had when the tree first stood.
    qsizetype opened = 0;
};

TEST_F(ApexStructureTest, TheTreeShowsBuildingsByNameWithFloorsRoomsAndTheGroupsOfARoom)
{
    EXPECT_EQ(rows(QStringLiteral("BuildingEntry_")),
        QStringList({ QStringLiteral("Annex"), QStringLiteral("Demo office") }));
    // The floors of both buildings in one list from top to bottom: three of the annex, then the
    // demo's single one.
    EXPECT_EQ(rows(QStringLiteral("FloorList_")),
        QStringList({ QStringLiteral("Workshop"), QStringLiteral("Upper floor"), QStringLiteral("Attic"),
            QStringLiteral("Ground floor") }));
    EXPECT_EQ(rows(QStringLiteral("RoomEntry_")),
        QStringList({ QStringLiteral("Lab"), QStringLiteral("Store"), QStringLiteral("Studio"),
            QStringLiteral("Office"), QStringLiteral("Entrance") }));
    // The note belongs to the attic, the only floor without rooms.
    EXPECT_TRUE(find(QStringLiteral("StructureTreeNote")));
    // No room is open yet, so the groups of a room must not show.
    EXPECT_FALSE(find(QStringLiteral("StructuresGroupEntries")));
    // A room without groups and a floor without rooms have nothing to unfold, so neither shows an
    // arrow.
    EXPECT_FALSE(room(QStringLiteral("r9"))->header()->arrow()->showsArrow());
    EXPECT_FALSE(floor(QStringLiteral("f8"))->header()->arrow()->showsArrow());
    // The desktop window's indentation, 30 px a level; the note of the empty floor stands under its name.
    const auto leftOf
        = [this](const QWidget* widget) { return widget->mapTo(root().window(), QPoint()).x(); };
    // All positions are measured against the window, which makes names at different depths of the
    // tree comparable.
    const int buildingName = leftOf(building(QStringLiteral("b9"))->header()->nameLabel());
    const int floorName = leftOf(floor(QStringLiteral("f8"))->header()->nameLabel());
    EXPECT_EQ(floorName - buildingName, 30);
    EXPECT_EQ(leftOf(room(QStringLiteral("r9"))->header()->nameLabel()) - floorName, 30);
    EXPECT_GE(leftOf(find(QStringLiteral("StructureTreeNote"))->findChild<ui::OmLabel*>()), floorName);

    // The demo's office has a group, so a click on its header unfolds it.
    QTest::mouseClick(room(QStringLiteral("office"))->header(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("StructuresGroupEntries")) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("StructuresGroupEntries"))->findChild<ui::OmLabel*>()->text(),
        QStringLiteral("Office"));
    shoot(QStringLiteral("structure_overview_apex"));
}

// A large building holds thousands of rooms, nearly all of them collapsed: their group rows are built when a
// room first opens, and once.
// The tree comes after the turn that shows the page: built in it, it lengthened the tab's switch and first
// paint.
TEST_F(StructureOverviewTest, TheTreeComesAfterTheTurnThatShowsThePage)
{
    // The shorter helper is used because openTab() would already wait for the rows whose absence
    // is checked here.
    ASSERT_NO_FATAL_FAILURE(tapTab());
    // What showing the tab left queued: the page's layouts and shows.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(find(QStringLiteral("StructureOverviewPage")));
    // Counts all building rows, hidden ones included, so a tree that was built but not yet shown
    // would fail too.
    EXPECT_EQ(root().findChildren<ui::BuildingEntry*>().size(), 0)
        << "built in the turn that showed the page";
    // From here on the event loop runs, and the rows may follow.
    ASSERT_TRUE(waitUntil([this] { return !rows(QStringLiteral("BuildingEntry_")).isEmpty(); }));
    EXPECT_EQ(rows(QStringLiteral("BuildingEntry_")), QStringList({ QStringLiteral("Demo office") }));
}

TEST_F(ApexStructureTest, ARoomBuildsItsGroupRowsWhenItFirstOpens)
{
    // The pointer is kept over all clicks: opening and closing must work on this one row and not
    // replace it.
    ui::RoomEntry* office = room(QStringLiteral("office"));
    const auto groupRows
        = [office] { return office->findChildren<QWidget*>(QStringLiteral("StructuresGroupEntries")); };
    EXPECT_TRUE(groupRows().isEmpty());
    // Opens, closes and opens again; the third step would add a second set of rows if they were
    // built on each opening.
    for (const bool open : { true, false, true }) {
        QTest::mouseClick(office->header(), Qt::LeftButton);
        ASSERT_TRUE(
            waitUntil([&] { return (find(QStringLiteral("StructuresGroupEntries")) != nullptr) == open; }));
    }
    // The search also finds hidden widgets, so one result means that the first set was kept and
    // reused.
    EXPECT_EQ(groupRows().size(), 1);
}

TEST_F(ApexStructureTest, MenusOfferWhatEachLevelAllowsAndTheAssignmentStartsFromTheFilter)
{
    // The expected entries in menu order. Only floors can be duplicated, and the attic lacks the
    // device assignment that the ground floor offers, as it has no rooms.
    const struct
    {
        const char* row;
        QStringList entries;
    } rowsAndMenus[] = {
        { "BuildingEntry_demo",
            { QStringLiteral("RenameMenuEntry"), QStringLiteral("DeleteMenuEntry"),
                QStringLiteral("NewFloorMenuEntry") } },
        { "FloorList_gf",
            { QStringLiteral("RenameMenuEntry"), QStringLiteral("DeleteMenuEntry"),
                QStringLiteral("DuplicateMenuEntry"), QStringLiteral("NewRoomMenuEntry"),
                QStringLiteral("AssignDevicesMenuEntry") } },
        { "FloorList_f8",
            { QStringLiteral("RenameMenuEntry"), QStringLiteral("DeleteMenuEntry"),
                QStringLiteral("DuplicateMenuEntry"), QStringLiteral("NewRoomMenuEntry") } },
        { "RoomEntry_r9",
            { QStringLiteral("RenameMenuEntry"), QStringLiteral("DeleteMenuEntry"),
                QStringLiteral("AssignDevicesMenuEntry") } },
    };
    for (const auto& row : rowsAndMenus) {
        openMenu(find(QString::fromLatin1(row.row))->findChild<ui::StructureEntryHeader*>());
        EXPECT_EQ(menuEntries(), row.entries) << row.row;
        // Closes the menu without choosing an entry, so no row changes what the next one sees.
        ui::ContextExtensions::pop(&root());
        ASSERT_TRUE(waitUntil([this] { return find<ui::OmContextMenu>(QString()) == nullptr; }));
    }

    // Stays empty until the page is built, which tells "never opened" apart from "opened with
    // false".
    std::optional<bool> deviceInterfaceSelected;
    // A bare page stands in for the assignment page, so the test sees only the arguments of the
    // route and the filter handed to it.
    root().router().setPageBuilder(ui::routes::deviceAssignments,
        [&deviceInterfaceSelected](const ui::PageRouteInfo& route, const ui::RouteNode&) {
            // The cast to a reference throws when the route carries arguments of another type, so
            // wrong arguments cannot pass unnoticed.
            deviceInterfaceSelected = dynamic_cast<const ui::DeviceAssignmentsRouteArgs&>(*route.args())
                                          .deviceInterfaceSelected();
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("AssignmentPage"));
            return page;
        });
    openMenu(room(QStringLiteral("r9"))->header());
    tapEntry(QStringLiteral("AssignDevicesMenuEntry"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("AssignmentPage")) != nullptr; }));
    EXPECT_EQ(deviceInterfaceSelected, std::optional(false));
    // Reads the filter through the page itself, and so gets the one that this page would use.
    const auto filter
        = ui::HolderProvider::read<app::StructureFilterCubit>(*find(QStringLiteral("AssignmentPage")));
    // The filter has to point at the room whose menu was used.
    EXPECT_TRUE(waitUntil([filter] { return filter->state().selectedStructureId == QStringLiteral("r9"); }));
    EXPECT_TRUE(waitUntil([this] { return find<ui::OmContextMenu>(QString()) == nullptr; }));
}

// Each edit, as the user makes it, writes to the controller and the tree redraws from what it holds.
TEST_F(ApexStructureTest, EditsWriteTheProjectAndTheTreeRedraws)
{
    // Each row holds the steps, the start of the first write they cause and the sign that the tree
    // has caught up. The rows share one tree and build on each other, so the annex is deleted
    // last, after the edits that need it.
    const struct
    {
        const char* what;
        std::function<void()> act;
        QString writePrefix;
        std::function<bool()> redrawn;
    } edits[] = {
        { "create from the settings menu",
            [this] {
                openSettings();
                tapEntry(QStringLiteral("StructureOverviewAddBuildingMenuEntry"));
                typeName(QStringLiteral("Depot"));
                confirm();
            },
            QStringLiteral("POST rest/devices/structures/"),
            [this] { return rows(QStringLiteral("BuildingEntry_")).contains(QStringLiteral("Depot")); } },
        { "rename a room",
            [this] {
                openMenu(room(QStringLiteral("r9"))->header());
                tapEntry(QStringLiteral("RenameMenuEntry"));
                // Blanks around a name are dropped: the row is expected to show "Clean room".
                typeName(QStringLiteral("  Clean room "));
                confirm();
            },
            QStringLiteral("PUT rest/devices/structures/b9"),
            [this] { return shownName(QStringLiteral("RoomEntry_r9")) == QStringLiteral("Clean room"); } },
        { "duplicate a floor",
            [this] {
                // Duplicating asks for no name. The copy keeps the original's, so the sign of
                // success is two floors called "Workshop".
                openMenu(floor(QStringLiteral("f9"))->header());
                tapEntry(QStringLiteral("DuplicateMenuEntry"));
            },
            QStringLiteral("POST rest/devices/structures/b9"),
            [this] { return rows(QStringLiteral("FloorList_")).count(QStringLiteral("Workshop")) == 2; } },
        { "a new floor",
            [this] {
                openMenu(building(QStringLiteral("b9"))->header());
                tapEntry(QStringLiteral("NewFloorMenuEntry"));
                typeName(QStringLiteral("Roof"));
                confirm();
            },
            QStringLiteral("POST rest/devices/structures/b9"),
            [this] { return rows(QStringLiteral("FloorList_")).contains(QStringLiteral("Roof")); } },
        { "a new room",
            [this] {
                // The attic was empty until now, so this also covers the first room of a floor.
                openMenu(floor(QStringLiteral("f8"))->header());
                tapEntry(QStringLiteral("NewRoomMenuEntry"));
                typeName(QStringLiteral("Loft"));
                confirm();
            },
            QStringLiteral("POST rest/devices/structures/b9/f8"),
            [this] { return rows(QStringLiteral("RoomEntry_")).contains(QStringLiteral("Loft")); } },
        { "delete a room",
            [this] {
                openMenu(room(QStringLiteral("entrance"))->header());
                tapEntry(QStringLiteral("DeleteMenuEntry"));
                // Deleting asks first; the write only follows the confirmation.
                ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr; }));
                confirm();
            },
            QStringLiteral("DELETE rest/devices/structures/demo/gf/entrance"),
            [this] { return !rows(QStringLiteral("RoomEntry_")).contains(QStringLiteral("Entrance")); } },
        { "delete a building",
            [this] {
                openMenu(building(QStringLiteral("b9"))->header());
                tapEntry(QStringLiteral("DeleteMenuEntry"));
                ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr; }));
                confirm();
            },
            QStringLiteral("DELETE rest/devices/structures/b9"),
            [this] { return !rows(QStringLiteral("BuildingEntry_")).contains(QStringLiteral("Annex")); } },
    };
    for (const auto& edit : edits) {
        // Remembers the position before the edit, so the writes of earlier rows are not taken for
        // this one's.
        const qsizetype from = controller->requests().size();
        edit.act();
        EXPECT_TRUE(waitUntil(edit.redrawn)) << edit.what;
        const QStringList writes = writesSince(from);
        // Only the first write is compared, and only its beginning: an edit may send more
        // requests, and a path may go on with the ids of floors and rooms.
        EXPECT_TRUE(!writes.isEmpty() && writes.first().startsWith(edit.writePrefix))
            << edit.what << ": " << writes.join(u", ");
    }
    // After all edits the demo building has lost its entrance and nothing else.
    EXPECT_EQ(storedRooms("demo"), QList<QStringList>({ { QStringLiteral("Office") } }));
}

// A large building has thousands of rows: a rename changes the renamed row and keeps every other one, and
// the kept row's menu then offers the new name.
TEST_F(ApexStructureTest, ARenameKeepsTheRowsAndTheRenamedRowsMenuKnowsTheNewName)
{
    const struct
    {
        const char* row;
        QString name;
    } renames[] = {
        { "BuildingEntry_b9", QStringLiteral("Annex north") },
        { "FloorList_f9", QStringLiteral("Mezzanine") },
        { "RoomEntry_r9", QStringLiteral("Clean room") },
    };
    // These pointers turn null when their widget is destroyed, which is how the test notices a row
    // that was rebuilt instead of changed.
    QList<QPointer<QWidget>> shown;
    for (QWidget* row : root().findChildren<QWidget*>()) {
        const QString name = row->objectName();
        if (name.startsWith(QStringLiteral("BuildingEntry_")) || name.startsWith(QStringLiteral("FloorList_"))
            || name.startsWith(QStringLiteral("RoomEntry_")))
            shown.append(row);
    }
    // Two buildings, four floors and five rooms, 11 rows in all. Fewer would mean that the check
    // below covers only part of the tree.
    ASSERT_EQ(shown.size(), 2 + 4 + 5);
    for (const auto& rename : renames) {
        const QString row = QString::fromLatin1(rename.row);
        openMenu(find(row)->findChild<ui::StructureEntryHeader*>());
        tapEntry(QStringLiteral("RenameMenuEntry"));
        typeName(rename.name);
        confirm();
        ASSERT_TRUE(waitUntil([&] { return shownName(row) == rename.name; })) << rename.row;
        // Checked after each rename, so the message names the level at which rows were replaced.
        EXPECT_TRUE(std::ranges::all_of(shown, [](const QPointer<QWidget>& kept) { return !kept.isNull(); }))
            << rename.row;

        openMenu(find(row)->findChild<ui::StructureEntryHeader*>());
        tapEntry(QStringLiteral("RenameMenuEntry"));
        ASSERT_TRUE(waitUntil([this] { return nameField() != nullptr; }));
        // A kept row has to take over its new data too: the dialog starts with the name just
        // given, not with the one the row was built with.
        EXPECT_EQ(nameField()->text(), rename.name) << rename.row;
        QTest::keyClick(nameField(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
    }
}

TEST_F(ApexStructureTest, AFailedRenameShowsTheErrorSnackBarAndTheStoredNameAndCollapsedFloorsStayCollapsed)
{
    // Collapses the demo's ground floor, so that the later redraws can be seen to leave it closed.
    QTest::mouseClick(floor(QStringLiteral("gf"))->header(), Qt::LeftButton);
    // The lookup waits its full time before giving up, so this also proves that the room does not
    // come back.
    EXPECT_FALSE(room(QStringLiteral("office")));

    // Only the first PUT fails; the same rename further down succeeds without any reset.
    controller->failFirst("PUT", QStringLiteral("rest/devices/structures/.*"), 500);
    openMenu(floor(QStringLiteral("f9"))->header());
    tapEntry(QStringLiteral("RenameMenuEntry"));
    typeName(QStringLiteral("Mezzanine"));
    confirm();
    ASSERT_TRUE(waitUntil([this] { return snackBar() != nullptr; }));
    // The tree must fall back to what the controller holds and not keep the refused name.
    EXPECT_EQ(shownName(QStringLiteral("FloorList_f9")), QStringLiteral("Workshop"));
    EXPECT_EQ(project("b9")["floors"][0]["name"], "Workshop");
    shoot(QStringLiteral("structure_overview_failed_rename"));

    openMenu(floor(QStringLiteral("f9"))->header());
    tapEntry(QStringLiteral("RenameMenuEntry"));
    typeName(QStringLiteral("Mezzanine"));
    confirm();
    ASSERT_TRUE(waitUntil(
        [this] { return shownName(QStringLiteral("FloorList_f9")) == QStringLiteral("Mezzanine"); }));
    // The successful rename has redrawn the tree by now, and the collapsed floor has to be closed
    // still, while the rooms of the renamed floor stay open.
    EXPECT_FALSE(room(QStringLiteral("office")));
    EXPECT_FALSE(floor(QStringLiteral("gf"))->header()->arrow()->isExpanded());
    EXPECT_TRUE(room(QStringLiteral("r9")));
}

// The naming dialog as the create and rename entries open it; a row of text and what the dialog says.
TEST_F(ApexStructureTest, TheNamingDialogChecksLengthBlanksAndTheNamesThatExist)
{
    const QString forty(40, u'x');
    // A case without a row opens the dialog for a new building, the others the one behind a row's
    // menu entry. The limit is 40 characters after blanks at the ends are dropped: 2 blanks, 40
    // letters and 1 blank make 43 typed characters and pass. Building names have to differ, while
    // a new floor may take the name of its sibling.
    const struct
    {
        const char* what;
        const char* row;
        const char* entry;
        QString text;
        std::optional<QString> error;
    } cases[] = {
        { "40 characters", nullptr, nullptr, forty, std::nullopt },
        { "41 characters", nullptr, nullptr, forty + u'x', QStringLiteral("The entered name is too long") },
        { "blanks do not count", nullptr, nullptr, QStringLiteral("  ") + forty + QStringLiteral(" "),
            std::nullopt },
        { "blanks only", nullptr, nullptr, QStringLiteral("   "),
            QStringLiteral("At least one character required") },
        { "another building's name", nullptr, nullptr, QStringLiteral("Demo office "),
            QStringLiteral("The name entered already exists") },
        { "a sibling floor's name", "BuildingEntry_b9", "NewFloorMenuEntry", QStringLiteral("Attic"),
            std::nullopt },
        { "the unchanged name typed again", "FloorList_f9", "RenameMenuEntry", QStringLiteral("Workshop"),
            QStringLiteral("The name entered already exists") },
    };
    for (const auto& row : cases) {
        if (row.row) {
            openMenu(find(QString::fromLatin1(row.row))->findChild<ui::StructureEntryHeader*>());
            tapEntry(QString::fromLatin1(row.entry));
        } else {
            openSettings();
            tapEntry(QStringLiteral("StructureOverviewAddBuildingMenuEntry"));
        }
        typeName(row.text);
        EXPECT_EQ(nameError(), row.error) << row.what;
        // The button has to agree with the message: enabled exactly when there is no error.
        EXPECT_EQ(confirmEnabled(), !row.error) << row.what;
        // Leaves by Escape even when the name is valid, so that none of the cases writes.
        QTest::keyClick(nameField(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; })) << row.what;
    }
    // Covers every case above at once, counted from the time the tree first stood.
    EXPECT_TRUE(writesSince(opened).isEmpty());

    openMenu(room(QStringLiteral("r9"))->header());
    tapEntry(QStringLiteral("RenameMenuEntry"));
    ASSERT_TRUE(waitUntil([this] { return nameField() != nullptr; }));
    // The old name is selected as a whole, so typing replaces it.
    EXPECT_EQ(nameField()->selectedText(), QStringLiteral("Lab"));
    // Return on the unchanged name must do nothing, which is why the dialog is still expected
    // after the wait.
    QTest::keyClick(nameField(), Qt::Key_Return);
    QTest::qWait(100);
    ASSERT_TRUE(dialog());
    shoot(QStringLiteral("structure_rename_dialog"));
    // No clearing is needed here, because the first key replaces the selection. "Studio" is
    // already a room on another floor, and that does not stand in the way.
    QTest::keyClicks(nameField(), QStringLiteral("Studio"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([this] { return shownName(QStringLiteral("RoomEntry_r9")) == QStringLiteral("Studio"); }));
    // Exactly one write: neither the refused Return nor the cancelled dialogs have sent anything.
    EXPECT_EQ(writesSince(opened).size(), 1);
}

TEST_F(ApexStructureTest, TheCreateAndDeleteDialogsAsTheyLook)
{
    openSettings();
    tapEntry(QStringLiteral("StructureOverviewAddBuildingMenuEntry"));
    ASSERT_TRUE(waitUntil([this] { return nameField() != nullptr; }));
    shoot(QStringLiteral("structure_create_dialog"));
    QTest::keyClick(nameField(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));

    openMenu(floor(QStringLiteral("f8"))->header());
    tapEntry(QStringLiteral("DeleteMenuEntry"));
    ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr; }));
    EXPECT_TRUE(dialog()->findChild<ui::OmLabel*>(QStringLiteral("OmDialogTitle")));
    // The title names the level, so this also shows that the dialog was opened for a floor.
    EXPECT_EQ(dialog()->findChild<ui::OmLabel*>(QStringLiteral("OmDialogTitle"))->text(),
        QStringLiteral("Delete floor"));
    shoot(QStringLiteral("structure_delete_dialog"));
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return dialog() == nullptr; }));
    // Gives a wrongly sent delete time to reach the controller before the writes are counted.
    QTest::qWait(100);
    EXPECT_TRUE(writesSince(opened).isEmpty());
    EXPECT_TRUE(floor(QStringLiteral("f8")));
}

// Drags as a user makes them with the mouse: pressed on a row, moved in steps, released.
class StructureDragTest : public ApexStructureTest
{
protected:
    // The pressed row keeps the mouse while the button is down, so the moves and the release go to it, at
    // the pointer's place on the screen wherever the row has moved meanwhile.
    void drag(QWidget* handle, QWidget* over, QPoint at)
    {
        // Both ends are fixed as screen positions before the press, since rows can shift once the
        // drag has begun.
        const QPoint start = handle->mapToGlobal(handle->rect().center());
        const QPoint target = over->mapToGlobal(at);
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start));
        // Moves an eighth of the way each time, so a distance of 80 px is covered in steps of 10
        // px and the last step lands on the target. The short waits let the page react to each
        // move.
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(handle, handle->mapFromGlobal(start + (target - start) * step / 8));
            QTest::qWait(10);
        }
        // Has to be read before the release, which ends the drag and removes the marker.
        landingShown = find(QStringLiteral("StructureDropLanding")) != nullptr;
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(target));
    }

    // Whether the place for the drop was marked at the end of the latest drag.
    bool landingShown = false;
};

TEST_F(StructureDragTest, ARoomDraggedToTheTopOfAnotherFloorIsStoredThere)
{
    // Four pixels below the upper edge of the first room's header, so the drop is expected before
    // that room.
    drag(room(QStringLiteral("r7"))->header(), room(QStringLiteral("r9"))->header(), QPoint(40, 4));
    EXPECT_TRUE(landingShown);
    // The studio moves to the front of the workshop's rooms and leaves its old floor empty; the
    // third list is the attic, which had none.
    ASSERT_TRUE(waitUntil([this] {
        return storedRooms("b9")
            == QList<QStringList>(
                { { QStringLiteral("Studio"), QStringLiteral("Lab"), QStringLiteral("Store") }, {}, {} });
    })) << project("b9").dump();
    // The stored order is not enough: the tree has to show it as well, in its first three room
    // rows.
    ASSERT_TRUE(waitUntil([this] {
        return rows(QStringLiteral("RoomEntry_")).mid(0, 3)
            == QStringList({ QStringLiteral("Studio"), QStringLiteral("Lab"), QStringLiteral("Store") });
    }));
    EXPECT_FALSE(find(QStringLiteral("StructureDropLanding")));
}

TEST_F(StructureDragTest, AFloorDroppedIntoAnotherBuildingIsRefusedAndMovesWithinItsOwn)
{
    const qsizetype from = controller->requests().size();
    // Aims at a room of the demo building, where a floor of the annex may not go.
    drag(floor(QStringLiteral("f9"))->header(), room(QStringLiteral("office"))->header(), QPoint(40, 10));
    // There is no event to wait for when a drop is refused, so the test gives a wrong write time
    // to appear.
    QTest::qWait(300);
    EXPECT_TRUE(writesSince(from).isEmpty());
    EXPECT_FALSE(find(QStringLiteral("StructureDropLanding")));
    const QStringList before = rows(QStringLiteral("FloorList_"));

    ui::FloorList* upper = floor(QStringLiteral("f7"));
    // Two pixels above the lower edge of the whole floor, its rooms included, so the drop is
    // expected behind it.
    drag(floor(QStringLiteral("f9"))->header(), upper, QPoint(40, upper->height() - 2));
    EXPECT_TRUE(landingShown);
    // The workshop and the upper floor have changed places, and the attic keeps its own.
    EXPECT_TRUE(waitUntil([this] {
        return rows(QStringLiteral("FloorList_")).mid(0, 3)
            == QStringList(
                { QStringLiteral("Upper floor"), QStringLiteral("Workshop"), QStringLiteral("Attic") });
    })) << before.join(u',');
    EXPECT_FALSE(writesSince(from).isEmpty());
}

class LongFloorTest : public StructureOverviewTest
{
protected:
    // Must be more rooms than the window has space for, or all rows would be built at once and the
    // test would prove nothing.
    static constexpr int hallRooms = 60;

    void SetUp() override
    {
        StructureOverviewTest::SetUp();
        addAnnex();
        // Both buildings are stored before the tab opens; the list is read again here so that it
        // already contains the annex.
        Json list = projects()["projects"];
        list.push_back(longHall(hallRooms));
        setProjects(std::move(list));
        ASSERT_NO_FATAL_FAILURE(openTab());
    }
    QStringList hallRows() const
    {
        // The rooms of the other two buildings show in the same tree and are filtered out by name.
        return rows(QStringLiteral("RoomEntry_")).filter(QStringLiteral("Hall room"));
    }
};

// A large building has thousands of rooms: a room's row is built once it comes into sight, and scrolled to
// the end, every room of the floor stands in its place.
TEST_F(LongFloorTest, RoomRowsAreBuiltAsTheyComeIntoSight)
{
    // Room numbers start at 0, so the last of 60 is "h59".
    const QString last = QStringLiteral("RoomEntry_h") + QString::number(hallRooms - 1);
    EXPECT_FALSE(find(last));
    // Fewer than 30 of the 60 rows may exist before scrolling. The half leaves room for other
    // window heights while still ruling out a complete build.
    EXPECT_LT(hallRows().size(), hallRooms / 2);

    auto* scroll = find(QStringLiteral("StructureOverviewPage"))->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // Jumps to the end in one step, without passing the rooms in between.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntil([this, &last] { return find(last) != nullptr; }));
    QStringList all;
    for (int index = 0; index < hallRooms; ++index)
        all.append(QStringLiteral("Hall room ") + QString::number(index));
    // The rows that the jump skipped have to be there too and in order, otherwise the last one
    // would stand in the wrong place.
    EXPECT_EQ(hallRows(), all);
    // The last row starts below the upper edge of the visible part, so the scroll really ended
    // where it stands.
    EXPECT_GT(find(last)->mapTo(scroll->viewport(), QPoint()).y(), 0);
}

// A controller without the apex feature.
class PlainControllerTest : public StructureOverviewTest
{
protected:
    PlainControllerTest()
        : StructureOverviewTest(test::Persona::wifiSuperuser())
    {
    }
};

TEST_F(PlainControllerTest, WithABuildingThereIsNoWayToASecondOne)
{
    ASSERT_NO_FATAL_FAILURE(openTab());
    // Once the demo building is shown, the missing buttons below are a decision of the page and
    // not a page still loading.
    EXPECT_TRUE(building(QStringLiteral("demo")));
    EXPECT_FALSE(find<ui::OmAppBarActionButton>(QString()));
    EXPECT_FALSE(find(QStringLiteral("StructureOverviewSelectCreateButton")));
    EXPECT_FALSE(find(QStringLiteral("StructureOverviewSelectImportButton")));
}

TEST_F(PlainControllerTest, WithoutBuildingsOnlyTheCreateTileShowsAndCreatesOne)
{
    // Emptied before the login, so that the page finds no building when it first loads.
    setProjects(Json::array());
    ASSERT_NO_FATAL_FAILURE(openTab());
    EXPECT_FALSE(find<ui::OmAppBarActionButton>(QString()));
    EXPECT_FALSE(find(QStringLiteral("StructureOverviewSelectImportButton")));
    ASSERT_TRUE(find(QStringLiteral("StructureOverviewSelectCreateButton")));
    shoot(QStringLiteral("structure_overview_empty"));
    // The tile leads to the same naming dialog as the menu entry does on an apex controller, so
    // the same helpers serve.
    find<QAbstractButton>(QStringLiteral("StructureOverviewSelectCreateButton"))->click();
    typeName(QStringLiteral("Warehouse"));
    confirm();
    ASSERT_TRUE(waitUntil([this] {
        return rows(QStringLiteral("BuildingEntry_")) == QStringList { QStringLiteral("Warehouse") };
    }));
    // The id of the new building is not known beforehand, so it is taken from the only stored
    // project.
    EXPECT_EQ(project(projects()["projects"][0]["id"].get<std::string>())["name"], "Warehouse");
    // The new building has no floors yet, and the tree says so with a note.
    EXPECT_TRUE(find(QStringLiteral("StructureTreeNote")));
}

} // namespace
