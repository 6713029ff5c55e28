/*
 * Checks the tiles that present devices, lines, rooms and outputs, using data that the session's
 * repositories read from the simulated controller. Helpers fetch that data or build a line by
 * hand; the tests add a tile to the window, read its labels, colours and loading state, and tap
 * it. Many tests walk a table of cases, with a trace that names the failing row. Callbacks report
 * through counters on the fixture, so a tap that should be ignored shows up as a wrong count.
 */
#include "session_kit_fixture.h"

#include "application/light_management/building_structure/room_details/room_details_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/uart_device_interface_details.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/tiles/bus_scan_progress_indicator.h"
#include "presentation/utils/om_widgets/tiles/om_assign_entities_header.h"
#include "presentation/utils/om_widgets/tiles/om_assign_tile.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"
#include "presentation/utils/om_widgets/tiles/om_device_tile.h"
#include "presentation/utils/om_widgets/tiles/om_room_tile.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/om_widgets/tiles/physical_devices_row.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/run_task.h"

#include <QTest>

namespace test::light_management {
namespace {

using domain::PhysicalDeviceValue;
using ui::OmDeviceInterfaceTile;

class DeviceTiles : public SessionKitFixture
{
protected:
    // The physical device that carries the logical device `logicalId`, as the repository reads it.
    PhysicalDeviceValue physical(const char* logicalId)
    {
        // The set returned by allPhysical() is a temporary that the loop keeps alive until it
        // ends, and the device is returned by value, so the result does not refer into it.
        for (const PhysicalDeviceValue& device : allPhysical()) {
            if (device->logicalDeviceIds().contains(QString::fromLatin1(logicalId)))
                return device;
        }
        // Marks the test as failed without stopping it; the device returned next merely satisfies
        // the return type.
        ADD_FAILURE() << "no device carries " << logicalId;
        return *allPhysical().begin();
    }

    // A read that fails gives an empty set and no exception, as does logical() below.
    foundation::OrderedSet<PhysicalDeviceValue> allPhysical()
    {
        return runTask(get<domain::PhysicalDeviceRepository>()->findAll())
            .value.value_or(foundation::OrderedSet<PhysicalDeviceValue> {});
    }

    foundation::OrderedSet<domain::LogicalDeviceValue> logical()
    {
        return runTask(get<domain::LogicalDeviceRepository>()->findAll())
            .value.value_or(foundation::OrderedSet<domain::LogicalDeviceValue> {});
    }

    // A line as the controller reports it: connected and in use unless said otherwise.
    static domain::DeviceInterface line(std::shared_ptr<const domain::DeviceInterfaceDetails> details,
        domain::DeviceInterfaceConnectionState state = domain::DeviceInterfaceConnectionState::connected,
        bool inUse = true)
    {
        // The interface type is daliEthernet even when the details are those of a UART line, so
        // differences between tiles built from this helper come from the details, the connection
        // state and the in-use flag.
        return domain::DeviceInterface(QStringLiteral("line"),
            domain::Name::withoutValidation(QStringLiteral("line")), state,
            domain::DeviceInterfaceType::daliEthernet, domain::LightParameter::empty(), std::move(details),
            domain::InterfaceScanInformation::notInUse(), domain::InterfaceScanError::none, inUse, false);
    }
    static domain::DeviceInterface gatewayLane(domain::DaliLane lane)
    {
        return line(std::make_shared<const domain::EthernetDeviceInterfaceDetails>(
            domain::MAC(QStringLiteral("0A:1B:2C:3D:4E:5F")), domain::IP(QStringLiteral("192.168.1.20")),
            lane));
    }

    static QString labelText(QWidget* within, const char* key)
    {
        auto* label = within->findChild<ui::OmLabel*>(QString::fromLatin1(key));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // gtest makes a new fixture object for each test, so the counters start at zero; within one
    // test they add up over all its tiles.
    int taps = 0;
    int longPresses = 0;
    int scans = 0;
};

TEST_F(DeviceTiles, DeviceMarkerFollowsTheKindOfDevice)
{
    const auto lights = logical();
    const auto virtualLights = runTask(get<domain::VirtualLightRepository>()->findAll()).value;
    // The value is dereferenced on the next line, so the test has to stop here if the read failed
    // or found nothing.
    ASSERT_TRUE(virtualLights && !virtualLights->isEmpty());
    const PhysicalDeviceValue virtualLight = *virtualLights->begin();
    // The device l1 appears twice on purpose: with the logical lights it is dimmable and marked D,
    // without them its kind is unknown. The virtual light, the sensor and the coupler are
    // recognised without that index. A marker of {} equals an empty text, whereas an unknown
    // device shows a single space.
    const struct
    {
        const char* name;
        std::optional<PhysicalDeviceValue> device;
        bool withLogicalLights;
        ui::DeviceTileType type;
        QString marker;
    } rows[] {
        { "no device", std::nullopt, true, ui::DeviceTileType::unknown, QStringLiteral(" ") },
        { "dimmable", physical("l1"), true, ui::DeviceTileType::dimmablelight, QStringLiteral("D") },
        { "on/off", physical("l2"), true, ui::DeviceTileType::onofflight, QStringLiteral("L") },
        { "emergency", physical("l3"), true, ui::DeviceTileType::emergencylight, QStringLiteral("E") },
        { "tunable white", physical("l4"), true, ui::DeviceTileType::activelight, QStringLiteral("TW") },
        { "virtual", virtualLight, false, ui::DeviceTileType::activelight, QStringLiteral("TW") },
        { "logical lights not read yet", physical("l1"), false, ui::DeviceTileType::unknown,
            QStringLiteral(" ") },
        { "sensor", physical("ms1"), false, ui::DeviceTileType::sensor, {} },
        { "push-button coupler", physical("s1"), false, ui::DeviceTileType::sw, {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The index is built anew for each row from the lights read once above; std::nullopt
        // stands for lights that have not been read yet, which is not the same as an empty index.
        auto* tile = add(new ui::OmDeviceTile({ .device = row.device,
            .logicalLights
            = row.withLogicalLights ? std::optional(domain::LogicalDeviceIndex(lights)) : std::nullopt,
            .onTapped = [this] { ++taps; } }));
        EXPECT_EQ(tile->type(), row.type);
        EXPECT_EQ(tile->icon()->shownText(), row.marker);
        // Removes the tile from the window before the next row adds its own.
        delete tile;
    }
}

TEST_F(DeviceTiles, DeviceTileTakesTapsUnlessLoadingAndCarriesTheErrorBadge)
{
    auto* tile = add(new ui::OmDeviceTile({ .device = physical("l2"),
        .isSelected = true,
        .onTapped = [this] { ++taps; },
        .showErrorBadge = true }));
    EXPECT_NE(find(QStringLiteral("DeviceTileErrorBadge"), tile), nullptr);
    EXPECT_EQ(tile->icon()->backgroundColor(), ui::currentTheme().color(ui::OmColorExtension::success));
    // The tap lands on the icon inside the tile and must still reach the tile's callback.
    tap(tile->icon());
    EXPECT_EQ(taps, 1);
    auto* placeholder = add(new ui::OmDeviceTile({ .loading = true, .onTapped = [this] { ++taps; } }));
    EXPECT_EQ(find(QStringLiteral("DeviceTileErrorBadge"), placeholder), nullptr);
    // Both tiles share one counter, so it would read 2 if the loading tile took the tap.
    tap(placeholder->icon());
    EXPECT_EQ(taps, 1);
}

TEST_F(DeviceTiles, CountRowMarksChangesAndDimsWhileCountsAreMissing)
{
    // The counts run luminaires, their change, sensors, their change, switches: { 5, -3, 4, 2, 1 }
    // gives the two marks ( -3 ) in red and ( +2 ) in green. A change of 0 gives no mark at all,
    // and counts left empty stand for a tally that is not finished.
    const struct
    {
        const char* name;
        ui::PhysicalDevicesRow::Counts counts;
        QStringList deltas;
        QList<QColor> deltaColors;
        bool dimmed;
    } rows[] {
        { "fewer luminaires, more sensors", { 5, -3, 4, 2, 1 },
            { QStringLiteral("( -3 )"), QStringLiteral("( +2 )") },
            { ui::argb(0xFFCF0000), ui::argb(0xFF73BC0A) }, false },
        { "no change", { 5, 0, 4, 0, 1 }, {}, {}, false },
        { "still counting", {}, {}, {}, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* counts = add(new ui::PhysicalDevicesRow(row.counts));
        QStringList deltas;
        QList<QColor> colors;
        // The expected lists name the luminaires' change before the sensors', so the comparison
        // also depends on the order in which findChildren returns the labels.
        for (auto* delta : counts->findChildren<ui::OmLabel*>(QStringLiteral("PhysicalDevicesRow.delta"))) {
            deltas << delta->text();
            colors << delta->resolvedStyle().color;
        }
        EXPECT_EQ(deltas, row.deltas);
        EXPECT_EQ(colors, row.deltaColors);
        for (const char* cell :
            { "PhysicalDevicesRow.lights", "PhysicalDevicesRow.sensors", "PhysicalDevicesRow.switches" })
            EXPECT_EQ(find<ui::OmShimmer>(QString::fromLatin1(cell), counts)->isLoading(), row.dimmed)
                << cell;
        // While counting, the labels stay in place but are empty, so that no figure such as 0
        // passes for a result.
        if (row.dimmed) {
            for (auto* count : counts->findChildren<ui::OmLabel*>(QStringLiteral("PhysicalDevicesRow.count")))
                EXPECT_EQ(count->text(), QString());
        }
        delete counts;
    }
}

TEST_F(DeviceTiles, InterfaceTileNamesTheLineByItsEthernetDetails)
{
    const QString mac = QStringLiteral("0A:1B:2C:3D:4E:5F");
    // Ethernet details put the MAC address in the title and the lane, if there is one, in a second
    // label; a UART line gets a general title and no second label. The member called line hides
    // the fixture's helper only inside the struct, so the rows can still call it.
    const struct
    {
        const char* name;
        domain::DeviceInterface line;
        QString title;
        QString lineText;
    } rows[] {
        { "controller's own line", line(std::make_shared<const domain::UartDeviceInterfaceDetails>()),
            QStringLiteral("DALI line"), QStringLiteral("<none>") },
        { "gateway lane 2", gatewayLane(domain::DaliLane::lane2), mac, QStringLiteral("Line 2 (DALI)") },
        { "gateway lane 1", gatewayLane(domain::DaliLane::lane1), mac, QStringLiteral("Line 1 (DALI)") },
        { "gateway lane none", gatewayLane(domain::DaliLane::none), mac, QStringLiteral("<none>") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* tile = add(new OmDeviceInterfaceTile(row.line, {}));
        EXPECT_EQ(labelText(tile, "DeviceInterfaceTitle"), row.title);
        EXPECT_EQ(labelText(tile, "DeviceInterfaceLine"), row.lineText);
        delete tile;
    }
}

TEST_F(DeviceTiles, InUseAndAvailableFormsTakeWhatTheirFormOffers)
{
    // Records each value the switch reports, which checks the order as well as the number of
    // changes.
    QList<bool> switched;
    auto* inUse = add(new OmDeviceInterfaceTile(gatewayLane(domain::DaliLane::lane1),
        { .lightCount = 3,
            .sensorCount = 2,
            .switchCount = 1,
            .onTapped = [this] { ++taps; },
            .onLongPressed = [this] { ++longPresses; },
            .onSwitchChanged = [&switched](bool on) { switched << on; } }));
    auto* scan = find<ui::OmShimmer>(QStringLiteral("DeviceInterfaceScanButton"), inUse);
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->isLoading()) << "no search without a callback";
    // Neither this tap on the inactive search button nor those on the switch may pass through to
    // the tile: the tap count further down must be 1, from the title alone.
    tap(scan->child());
    auto* toggle = find<ui::OmToggleSwitch>(QStringLiteral("DeviceInterfaceSwitch"), inUse);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->value()) << "the switch starts off whatever the line";
    tap(toggle->control());
    tap(toggle->control());
    // Two taps turn the switch on and off again, and each one is reported.
    EXPECT_EQ(switched, (QList<bool> { true, false }));
    auto* title = find<ui::OmLabel>(QStringLiteral("DeviceInterfaceTitle"), inUse);
    tap(title);
    longPress(title);
    // The title was tapped once and pressed long once; the long press must not count as a tap too.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(longPresses, 1);
    auto* bubble = find<ui::OmInfoBubble>(QStringLiteral("DeviceInterfaceConnection"), inUse);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->label()->text(), QStringLiteral("ONLINE"));
    // A line that is reconnecting is shown as OFFLINE. Its search button is active all the same,
    // since that depends on the callback being given.
    auto* offline
        = add(new OmDeviceInterfaceTile(line(std::make_shared<const domain::UartDeviceInterfaceDetails>(),
                                            domain::DeviceInterfaceConnectionState::reConnecting),
            { .onScanButtonPressed = [this] { ++scans; } }));
    EXPECT_EQ(find<ui::OmInfoBubble>(QStringLiteral("DeviceInterfaceConnection"), offline)->label()->text(),
        QStringLiteral("OFFLINE"));
    auto* search = find<ui::OmShimmer>(QStringLiteral("DeviceInterfaceScanButton"), offline);
    EXPECT_FALSE(search->isLoading());
    tap(search->child());
    EXPECT_EQ(scans, 1);

    // The first tile has already raised both counters, so they are cleared before the third tile
    // uses them.
    taps = 0;
    longPresses = 0;
    // The final false marks the line as not in use, which selects the other form of the tile:
    // without search button and connection bubble.
    auto* available
        = add(new OmDeviceInterfaceTile(line(std::make_shared<const domain::UartDeviceInterfaceDetails>(),
                                            domain::DeviceInterfaceConnectionState::connected, false),
            { .onTapped = [this] { ++taps; }, .onLongPressed = [this] { ++longPresses; } }));
    EXPECT_EQ(find(QStringLiteral("DeviceInterfaceScanButton"), available), nullptr);
    EXPECT_EQ(find(QStringLiteral("DeviceInterfaceConnection"), available), nullptr);
    auto* availableTitle = find<ui::OmLabel>(QStringLiteral("DeviceInterfaceTitle"), available);
    tap(availableTitle);
    EXPECT_EQ(taps, 1);
    longPress(availableTitle);
    // The callback was passed, yet this form does not offer a long press, so it must never be
    // called.
    EXPECT_EQ(longPresses, 0);
}

TEST_F(DeviceTiles, ScanBarFillsOnlyWhileTheSearchRuns)
{
    // While the search is active the bar shows the percentage as a fraction, so 40 becomes 0.4.
    // Once it is inactive the bar is empty whatever the last progress was, even at 100.
    const struct
    {
        bool active;
        int progress;
        double shown;
    } rows[] { { true, 40, 0.4 }, { true, 100, 1.0 }, { false, 100, 0.0 }, { false, 40, 0.0 } };
    for (const auto& row : rows) {
        domain::InterfaceScanInformation scan;
        scan.active = row.active;
        scan.progress = row.progress;
        EXPECT_DOUBLE_EQ(ui::BusScanProgressIndicator(scan).progress(), row.shown)
            << row.active << " " << row.progress;
    }
}

TEST_F(DeviceTiles, RoomTileShowsItsFloorAndCountsAndClosesItsHolder)
{
    auto buildings = get<domain::BuildingRepository>();
    // The repository's state is looked at directly here, so it has to be loaded first; the check
    // after it guards the access to the first building.
    ASSERT_FALSE(runTask(buildings->reload()).threw());
    ASSERT_FALSE(buildings->state().isEmpty());
    // Holds a copy of the room, because the loops below only hand out references.
    std::optional<domain::Room> office;
    for (const domain::Floor& floor : buildings->state().begin()->floors()) {
        for (const domain::Room& room : floor.rooms()) {
            if (room.id() == QLatin1String("r1"))
                office = room;
        }
    }
    ASSERT_TRUE(office);
    // The final true asks for the selected look, which is checked on the inner tile further down.
    auto* tile = add(new ui::OmRoomTile(
        registry, *office, [this] { ++taps; }, [this] { ++longPresses; }, true));
    EXPECT_EQ(labelText(tile, "OmRoomTileName"), QStringLiteral("Office"));
    EXPECT_EQ(labelText(tile, "OmRoomTileFloor"), QStringLiteral("Ground floor"));
    // The counts arrive some time after the tile is built, so the label is polled until it shows
    // the one luminaire.
    ASSERT_TRUE(waitUntil([tile] {
        auto* lights = tile->findChild<QWidget*>(QStringLiteral("PhysicalDevicesRow.lights"));
        return lights
            && lights->findChild<ui::OmLabel*>(QStringLiteral("PhysicalDevicesRow.count"))->text()
            == QLatin1String("1");
    }));
    EXPECT_TRUE(tile->findChild<ui::OmTile*>()->isSelected());
    tap(tile->findChild<ui::OmLabel*>(QStringLiteral("OmRoomTileName")));
    longPress(tile->findChild<ui::OmLabel*>(QStringLiteral("OmRoomTileName")));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(longPresses, 1);
    // The copied pointer keeps the holder alive beyond the tile, so that it can be asked whether
    // it was closed.
    const auto details = ui::HolderProvider::read<app::RoomDetailsCubit>(*tile);
    EXPECT_FALSE(details->isClosed());
    delete tile;
    EXPECT_TRUE(details->isClosed()) << "the tile's own holder goes with it";
}

TEST_F(DeviceTiles, SelectOutputTileShowsAGroupBeforeASceneAndIgnoresTapsWhenDisabled)
{
    const domain::Group office = group("g1");
    const domain::LightScene morning = scene("sc1");
    const auto frame = [](ui::OmSelectOutputTile* tile) { return tile->tile()->borderColor(); };
    // Both a group and a scene are given; the title must be the group's, "Office", and not
    // "Morning".
    auto* both = add(new ui::OmSelectOutputTile(
        office, morning, [this] { ++taps; }, false, false, QStringLiteral("SelectedOutputTile_0")));
    EXPECT_EQ(labelText(both, "AssignTileTitleText"), QStringLiteral("Office"));
    // Its emergency light is not counted among the luminaires.
    EXPECT_EQ(labelText(both, "AssignTileCount"), QStringLiteral("1"));
    EXPECT_EQ(frame(both), ui::argb(0xFFF2F2F2));
    tap(both->tile());
    EXPECT_EQ(taps, 1);

    // With both flags set the frame changes colour and the tile is dimmed. It is given a callback,
    // so the count staying at 1 shows that the tile itself holds back the tap.
    auto* disabled = add(new ui::OmSelectOutputTile(
        office, std::nullopt, [this] { ++taps; }, true, true, QStringLiteral("SelectedOutputTile_1")));
    EXPECT_EQ(frame(disabled), ui::argb(0xFF000000));
    EXPECT_TRUE(disabled->tile()->shimmer()->isLoading());
    tap(disabled->tile());
    EXPECT_EQ(taps, 1);

    // Morning sets two functions for each of its three groups: each group counts once.
    auto* sceneTile = add(new ui::OmSelectOutputTile(
        std::nullopt, morning, {}, false, true, QStringLiteral("SelectedOutputTile_2")));
    EXPECT_EQ(labelText(sceneTile, "AssignTileTitleText"), QStringLiteral("Morning"));
    // Two functions for each of three groups make six entries, which are shown as 3.
    EXPECT_EQ(labelText(sceneTile, "AssignTileCount"), QStringLiteral("3"));
}

TEST_F(DeviceTiles, AssignedOutputsHeaderOffersSelectBesideTheIconOnlyOnLargerScreens)
{
    int adds = 0;
    // The last argument asks for the text beside the icon. The two headers differ in it and in the
    // kind of output, which chooses the title.
    auto* withText = add(new ui::OmAssignEntitiesHeader(
        ui::AssignedEntitiesType::groups, [&adds] { ++adds; }, true));
    auto* iconOnly = add(new ui::OmAssignEntitiesHeader(
        ui::AssignedEntitiesType::scenes, [&adds] { ++adds; }, false));
    EXPECT_EQ(labelText(withText, "AssignedOutputSectionTitle"), QStringLiteral("Assigned groups"));
    EXPECT_EQ(labelText(iconOnly, "AssignedOutputSectionTitle"), QStringLiteral("Assigned scenes"));
    auto* button = find<ui::OmTextIconButton>(QStringLiteral("AddOutputButton"), withText);
    ASSERT_NE(button, nullptr);
    // labelWidget() is null on a button that shows its icon alone, so it is checked before its
    // text is read.
    ASSERT_NE(button->labelWidget(), nullptr);
    EXPECT_EQ(button->labelWidget()->text(), QStringLiteral("Select"));
    EXPECT_EQ(
        find<ui::OmTextIconButton>(QStringLiteral("AddOutputButton"), iconOnly)->labelWidget(), nullptr);
    tap(button);
    EXPECT_EQ(adds, 1);
    // The window is narrowed before the third header is made. That header asks for the text just
    // as the first one did, so its missing label is due to the width alone.
    window->resize(600, 900);
    auto* onPhone = add(new ui::OmAssignEntitiesHeader(ui::AssignedEntitiesType::groups, {}, true));
    EXPECT_EQ(find<ui::OmTextIconButton>(QStringLiteral("AddOutputButton"), onPhone)->labelWidget(), nullptr);
}

} // namespace
} // namespace test::light_management
