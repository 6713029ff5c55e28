#include "dashboard_fixture.h"

#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/dashboard_page/bottom_sheets/light_control_bottom_sheet.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/om_widgets/slider/om_slider_track.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "support/ui/paint_warnings.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

using Json = test::ResourceStore::Json;

const QString office = QStringLiteral("Office");
const QString meeting = QStringLiteral("Meeting");

// The writes of `parameters` ("on", "level", "colour" and their value) to the group `id`, in the order they
// are sent.
QStringList groupWrites(const QString& id, const QList<std::pair<QString, QString>>& parameters)
{
    QStringList writes;
    for (const auto& [name, value] : parameters) {
        const QString path = QStringLiteral("PUT rest/devices/lights/groups/") + id + u'/';
        if (name == u"on")
            writes.append(path + QStringLiteral("onoff {\"on\":%1}").arg(value));
        else if (name == u"level")
            writes.append(path + QStringLiteral("levelcontrol {\"level\":%1}").arg(value));
        else
            writes.append(
                path + QStringLiteral("colorcontrol {\"colorTemperature\":{\"value\":%1}}").arg(value));
    }
    return writes;
}

// The writes among the requests since `mark`, a batch's parts one by one ("METHOD path body").
QStringList writesIn(const QList<test::SimulatedRequest>& requests, qsizetype mark)
{
    QStringList writes;
    for (qsizetype i = mark; i < requests.size(); ++i) {
        const test::SimulatedRequest& request = requests[i];
        if (request.method == "GET")
            continue;
        if (request.method != "POST" || request.path != u"rest") {
            writes.append(test::requestLine(request));
            continue;
        }
        const Json batch = Json::parse(request.body.toStdString());
        for (const Json& part : batch["messages"]) {
            if (part.value("action", "") != "GET") {
                writes.append(QString::fromStdString(
                    part.value("action", "") + ' ' + part.value("url", "") + ' ' + part.value("body", "")));
            }
        }
    }
    return writes;
}

// The demo installation with a meeting room whose tunable light has no colour temperature stored yet, and
// the store light, which is in no group, placed in the office.
class DashboardContentTest : public test::DashboardFixture
{
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        addMeetingRoom();
        placeStoreLight();
    }

    // Appends `entry` to the list at `path` under `key` and stores it as its own record at `record`.
    void add(
        const QString& path, const char* key, const char* countKey, const Json& entry, const Json& record)
    {
        auto& store = controller->resources();
        Json list = *store.get(path);
        list[key].push_back(entry);
        list[countKey] = list[key].size();
        store.set(path, list);
        store.set(path + u'/' + QString::fromStdString(entry["id"].get<std::string>()), record);
    }
    void addMeetingRoom()
    {
        const Json light { { "id", "l9" }, { "type", "wwcwlight" }, { "name", "Meeting" },
            { "url", "rest/devices/lights/l9" }, { "virtual", false } };
        add(QStringLiteral("rest/devices/lights"), "devices", "deviceCount", light, light);
        const QString groups = QStringLiteral("rest/devices/lights/groups");
        const Json entry { { "id", "g9" }, { "name", "Meeting" }, { "url", "rest/devices/lights/groups/g9" },
            { "type", "light" }, { "deviceCount", 1 } };
        Json group = entry;
        group["devices"]
            = Json::array({ Json { { "id", "l9" }, { "type", "wwcwlight" }, { "name", "Meeting" } } });
        group["scenes"] = Json::array();
        group["tags"] = Json::array();
        add(groups, "groups", "groupCount", entry, group);
        auto& store = controller->resources();
        store.set(groups + QStringLiteral("/g9/onoff"), Json { { "on", false } });
        store.set(groups + QStringLiteral("/g9/levelcontrol"), Json { { "level", 120 } });
        store.set(groups + QStringLiteral("/g9/colorcontrol"),
            Json { { "colorTemperature", { { "minimum", -1 }, { "maximum", -1 }, { "value", -1 } } } });
    }
    void placeStoreLight()
    {
        auto& store = controller->resources();
        const QString structures = QStringLiteral("rest/devices/structures/");
        Json all = *store.get(structures);
        Json& room = all["projects"][0]["floors"][0]["rooms"][0];
        room["devicePositions"].push_back(Json { { "id", "store" }, { "positionx", 1 }, { "positiony", 1 },
            { "positionz", 3 }, { "rotationx", 0 }, { "rotationy", 0 }, { "rotationz", 0 }, { "typesId", 0 },
            { "devices", Json::array({ "rest/devices/lights/l3" }) } });
        store.set(structures, all);
    }

    // Logs in and waits until the four group tiles are loaded and the controller is quiet.
    void logInToLoadedGroups()
    {
        logInToDashboard();
        ASSERT_TRUE(waitUntil(
            [this] {
                const auto tiles = groupTiles();
                return tiles.size() == 4 && std::ranges::all_of(tiles, [](const ui::OmGroupTile* tile) {
                    return tile->loadingState() == ui::OmGroupTileLoadingState::loaded;
                });
            },
            std::chrono::seconds(10)));
        ASSERT_TRUE(waitUntilQuiet());
    }
    QList<ui::OmGroupTile*> groupTiles() const
    {
        QList<ui::OmGroupTile*> tiles;
        for (auto* tile : root().findChildren<ui::OmGroupTile*>()) {
            if (tile->isVisible())
                tiles.append(tile);
        }
        return tiles;
    }
    ui::OmGroupTile* groupTile(const QString& name) const
    {
        for (auto* tile : groupTiles()) {
            if (tile->group().name().text() == name)
                return tile;
        }
        return nullptr;
    }
    // A click in the middle of the widget, where the user's pointer lands: on whatever part lies there.
    static void tapCentre(QWidget* widget)
    {
        const QPoint centre = widget->rect().center();
        QWidget* part = widget->childAt(centre);
        QWidget* target = part ? part : widget;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, centre));
    }
    static ui::OmToggleSwitch* switchOf(const ui::OmGroupTile* tile)
    {
        return tile->findChild<ui::OmToggleSwitch*>();
    }
    static void flip(ui::OmToggleSwitch* toggle) { QTest::mouseClick(toggle->control(), Qt::LeftButton); }
    ui::LightControlBottomSheet* sheet() const
    {
        return find<ui::LightControlBottomSheet>(QStringLiteral("LightControlBottomSheet"));
    }
    // Waits until the sheet is open and has slid in completely, so that a grab shows it at rest.
    bool waitUntilSheetSettled()
    {
        return waitUntil([this] {
            const ui::LightControlBottomSheet* open = sheet();
            return open && open->parentWidget()->rect().contains(open->geometry());
        });
    }
    // Taps the barrier above the sheet, as a user closes it.
    void closeSheet()
    {
        const QPoint outside(20, 20);
        QWidget* barrier = root().childAt(outside);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(&root(), outside));
        ASSERT_TRUE(waitUntil([this] { return sheet() == nullptr; }));
    }
    // Drags the slider's knob along its track with the mouse and lets go.
    void drag(const QString& key, double from, double to)
    {
        auto* track = find<ui::OmLightParameterSlider>(key)->track();
        const auto at = [track](double share) {
            return QPoint(static_cast<int>(track->width() * share), track->height() / 2);
        };
        QTest::mousePress(track, Qt::LeftButton, {}, at(from));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(track, at(from + (to - from) * step / 5));
        QTest::mouseRelease(track, Qt::LeftButton, {}, at(to));
    }
    // The writes the controller received since `mark`, once it went quiet.
    QStringList writesSince(qsizetype mark)
    {
        EXPECT_TRUE(waitUntilQuiet(std::chrono::milliseconds(400)));
        return writesIn(controller->requests(), mark);
    }
    // Empty while no tile of the group shows: the list builds its tiles anew on every group state.
    QString brightnessShown(const QString& group) const
    {
        const ui::OmGroupTile* tile = groupTile(group);
        return tile ? tile->findChild<ui::OmLabel*>(QStringLiteral("BrightnessText"))->text() : QString();
    }
};

TEST_F(DashboardContentTest, TheGroupSwitchAndTheAllGroupsSwitchWriteTheOnState)
{
    logInToLoadedGroups();
    shoot(QStringLiteral("dashboard_groups"));

    // What the groups have stored goes along with the on state; nothing the meeting room lacks.
    qsizetype mark = requestMark();
    flip(switchOf(groupTile(office)));
    EXPECT_EQ(writesSince(mark),
        groupWrites(QStringLiteral("g1"), { { "on", "false" }, { "level", "254" }, { "colour", "4000" } }));

    tap(find(QStringLiteral("GroupSectionHeader")));
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("OmToggleSwitchAllGroupsOnOff")) != nullptr; }));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("GroupSectionOnCount"))->text(), QStringLiteral("(0/4)"));
    shoot(QStringLiteral("dashboard_groups_collapsed"));
    mark = requestMark();
    flip(find<ui::OmToggleSwitch>(QStringLiteral("OmToggleSwitchAllGroupsOnOff")));
    EXPECT_EQ(writesSince(mark),
        groupWrites(QStringLiteral("g2"), { { "on", "true" }, { "level", "200" } })
            + groupWrites(QStringLiteral("g9"), { { "on", "true" }, { "level", "120" } })
            + groupWrites(QStringLiteral("g3"), { { "on", "true" }, { "level", "200" } })
            + groupWrites(
                QStringLiteral("g1"), { { "on", "true" }, { "level", "254" }, { "colour", "4000" } }));
    EXPECT_TRUE(waitUntil([this] {
        return find<ui::OmLabel>(QStringLiteral("GroupSectionOnCount"))->text() == QStringLiteral("(4/4)");
    }));
}

TEST_F(DashboardContentTest, AFailedSwitchRestoresTheTileAndShowsTheError)
{
    logInToLoadedGroups();
    ASSERT_TRUE(switchOf(groupTile(office))->value());
    controller->failFirst("POST", QStringLiteral("rest"), 500);

    flip(switchOf(groupTile(office)));

    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSnackBarTitle")) != nullptr; }));
    EXPECT_TRUE(waitUntil([this] { return groupTile(office) && switchOf(groupTile(office))->value(); }));
    shoot(QStringLiteral("dashboard_switch_failed"));
}

TEST_F(DashboardContentTest, ASceneTapCallsTheScene)
{
    logInToLoadedGroups();
    const qsizetype mark = requestMark();

    tapCentre(find(QStringLiteral("DashboardSceneTile_0")));

    EXPECT_EQ(writesSince(mark),
        QStringList { QStringLiteral("POST rest/devices/scenes/scenecallers/appcaller?sceneId=s1 {}") });
}

// Each form's scene section reads the scenes once, a turn after it is built, however often it renders
// before, and shows the scenes when the read is done.
TEST_F(DashboardContentTest, EachFormReadsTheScenesOnceAndShowsThem)
{
    logInToLoadedGroups();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardSceneTile_0")) != nullptr; }));
    const auto* page = find(QStringLiteral("DashboardPage"));
    const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*page);
    int reads = 0;
    const foundation::StreamSubscription states
        = ui::HolderProvider::read<app::GetScenesCubit>(*page)->stream().listen(
            [&reads](const app::GetScenesState& state) {
                reads += state.status == app::GetScenesStatus::loadingScenes ? 1 : 0;
            });
    for (const bool plan : { true, false }) {
        filter->isFloorPlanVisible(plan);
        EXPECT_TRUE(waitUntil([this] {
            const QWidget* tile = find(QStringLiteral("DashboardSceneTile_0"));
            return tile && tile->isVisibleTo(&root());
        })) << plan;
        EXPECT_TRUE(waitUntilQuiet(std::chrono::milliseconds(300)));
    }
    EXPECT_EQ(reads, 2);
}

TEST_F(DashboardContentTest, EachSceneTileIsDrawnWholeAtAnyWindowWidth)
{
    logInToDashboard();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardSceneTile_0")) != nullptr; }));
    // The window's size at login first, then a narrow one.
    for (const int width : { root().window()->width(), 560 }) {
        resizeWindow({ width, root().window()->height() });
        QTest::qWait(300);
        auto* tile = find(QStringLiteral("DashboardSceneTile_0"));
        ASSERT_NE(tile, nullptr) << width;
        // What of the tile's drawn parts a parent cuts off at the sides is missing on screen (the page
        // scrolls, so top and bottom do not count).
        QList<QWidget*> parts = tile->findChildren<QWidget*>();
        parts.prepend(tile);
        for (const QWidget* part : parts) {
            const QRect mapped(part->mapTo(part->parentWidget(), QPoint()), part->size());
            EXPECT_TRUE(mapped.left() >= 0 && mapped.right() < part->parentWidget()->width())
                << width << ' ' << part->metaObject()->className() << ' ' << mapped.width() << " in "
                << part->parentWidget()->width();
        }
    }
}

// With scenes enough to reach below the window, the last scene's tile is built once scrolled into sight.
TEST_F(DashboardContentTest, ASceneTileOutOfSightIsBuiltOnceScrolledTo)
{
    constexpr int added = 60;
    for (int number = 1; number <= added; ++number) {
        const Json scene { { "id", "many" + std::to_string(number) },
            { "name", "Scene " + std::to_string(1000 + number) }, { "tags", Json::array() } };
        add(QStringLiteral("rest/devices/scenes"), "scenes", "sceneCount", scene, scene);
    }
    logInToLoadedGroups();
    const QString last = QStringLiteral("DashboardSceneTile_%1").arg(added);
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardSceneTile_0")) != nullptr; }));
    QTest::qWait(300);
    EXPECT_EQ(find(last), nullptr);

    auto* scroll = find<QScrollArea>(QStringLiteral("DashboardScrollable"))->verticalScrollBar();
    scroll->setValue(scroll->maximum());

    EXPECT_TRUE(waitUntil([this, last] { return find(last) != nullptr; }));
}

TEST_F(DashboardContentTest, OnThePlanOnlyALightInAGroupOpensTheSheet)
{
    logInToLoadedGroups();
    ui::HolderProvider::read<app::StructureFilterCubit>(*find(QStringLiteral("DashboardPage")))
        ->isFloorPlanVisible(true);
    ASSERT_TRUE(waitUntil([this] {
        auto* plan = find<ui::FloorPlanRenderer>(QStringLiteral("floorPlanRenderer"));
        return plan && plan->cubit();
    }));
    const auto tapOn = [this](const QString& id, domain::StructureType type) {
        auto* plan = find<ui::FloorPlanRenderer>(QStringLiteral("floorPlanRenderer"));
        app::FloorPlanRenderEvent event;
        event.structureType = type;
        event.ids = foundation::OrderedSet<QString>(QStringList { id });
        plan->cubit()->select(event);
        QTest::qWait(200);
    };

    tapOn(QStringLiteral("store"), domain::StructureType::devicePosition);
    EXPECT_EQ(sheet(), nullptr) << "a light in no group";
    tapOn(QStringLiteral("office"), domain::StructureType::room);
    EXPECT_EQ(sheet(), nullptr) << "a room";
    tapOn(QStringLiteral("desk"), domain::StructureType::devicePosition);
    ASSERT_TRUE(waitUntilSheetSettled());
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("LightControlGroupName"))->text(), office);
    shoot(QStringLiteral("dashboard_plan_light_control"));
}

// The form the toggle leaves hides once the next one is whole and goes a turn later; a list form still
// being built goes when the plan overtakes it: back and forth, one form stays.
TEST_F(DashboardContentTest, TheToggleLeavesOneFormOfTheDashboard)
{
    logInToLoadedGroups();
    const auto filter
        = ui::HolderProvider::read<app::StructureFilterCubit>(*find(QStringLiteral("DashboardPage")));
    const auto forms = [this] {
        QStringList shown;
        for (const char* name : { "DashboardScrollable", "DashboardSceneScrollable" }) {
            for (const QWidget* form : root().findChildren<QWidget*>(QString::fromLatin1(name)))
                shown.append(QString::fromLatin1(name) + (form->isVisibleTo(&root()) ? "" : " hidden"));
        }
        return shown;
    };
    const QStringList list { QStringLiteral("DashboardScrollable") };
    const QStringList plan { QStringLiteral("DashboardSceneScrollable") };

    filter->isFloorPlanVisible(true);
    EXPECT_TRUE(waitUntil([&] { return forms() == plan; })) << forms().join(u", ").toStdString();
    filter->isFloorPlanVisible(false);
    EXPECT_TRUE(waitUntil([&] { return forms() == list; })) << forms().join(u", ").toStdString();
    filter->isFloorPlanVisible(true);
    filter->isFloorPlanVisible(false);
    QTest::qWait(300);
    EXPECT_EQ(forms(), list);
    filter->isFloorPlanVisible(true);
    filter->isFloorPlanVisible(false);
    filter->isFloorPlanVisible(true);
    QTest::qWait(300);
    EXPECT_EQ(forms(), plan) << "a list form the plan overtook";
}

TEST_F(DashboardContentTest, DaliLevelsInTheAppMenuChangeTheTilesAndSurviveARestart)
{
    logInToLoadedGroups();
    EXPECT_EQ(brightnessShown(office), QStringLiteral("100%"));

    openMenu();
    tap(find(QStringLiteral("AppSettingsButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectionOption_1")) != nullptr; }));
    tapCentre(find(QStringLiteral("SelectionOption_1")));
    tap(find<ui::OmDialogConfirmButton>(QStringLiteral("OmDialogConfirm")));
    EXPECT_TRUE(waitUntil([this] { return brightnessShown(office) == QStringLiteral("254"); }));

    logOutAndRestart();
    ASSERT_TRUE(waitUntil([this] { return groupTile(office) != nullptr; }, std::chrono::seconds(10)));
    EXPECT_TRUE(waitUntil([this] { return brightnessShown(office) == QStringLiteral("254"); }));
}

TEST_F(DashboardContentTest, EachSliderWritesOncePerRelease)
{
    // A dragged slider is busy inside the sliders' fade: both are drawn, neither leaves a painter warning.
    const test::PaintWarnings warnings;
    logInToLoadedGroups();
    tapCentre(groupTile(office));
    ASSERT_TRUE(waitUntilSheetSettled());
    shoot(QStringLiteral("dashboard_light_control"));

    // One batch each: the whole parameter with the moved value, sent once the knob is let go.
    qsizetype mark = requestMark();
    drag(QStringLiteral("lightControlBrightnessSlider"), 0.9, 0.3);
    EXPECT_EQ(writesSince(mark),
        groupWrites(QStringLiteral("g1"), { { "on", "true" }, { "level", "134" }, { "colour", "4000" } }));

    mark = requestMark();
    drag(QStringLiteral("lightControlColorTemperatureSlider"), 0.2, 0.8);
    EXPECT_EQ(writesSince(mark),
        groupWrites(QStringLiteral("g1"), { { "on", "true" }, { "level", "134" }, { "colour", "5750" } }));
    closeSheet();
    EXPECT_EQ(warnings.lines(), QStringList());
}

TEST_F(DashboardContentTest, ATunableGroupWithoutStoredColourTemperatureGetsNoColourWrite)
{
    logInToLoadedGroups();
    tapCentre(groupTile(meeting));
    ASSERT_TRUE(waitUntil([this] { return sheet() != nullptr; }));

    qsizetype mark = requestMark();
    flip(find<ui::OmToggleSwitch>(QStringLiteral("BottomSheetOnOffToggleSwitch")));
    EXPECT_EQ(writesSince(mark), groupWrites(QStringLiteral("g9"), { { "on", "true" }, { "level", "120" } }));

    mark = requestMark();
    drag(QStringLiteral("lightControlColorTemperatureSlider"), 0.2, 0.5);
    EXPECT_EQ(writesSince(mark),
        groupWrites(QStringLiteral("g9"), { { "on", "true" }, { "level", "120" }, { "colour", "4600" } }));
}

} // namespace
