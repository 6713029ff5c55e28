/*
 * Puts the session kit's tiles on one page, each in a chosen state. The constructor stacks titled
 * sections from top to bottom; the builder methods return content without a parent, and the
 * layouts it is added to take ownership. Groups, scenes and rooms come from the caller's data,
 * whereas device markers, counts, lines and information tiles use values fixed here. The data
 * needs at least two groups and two scenes, because both lists are read by index without a check;
 * the list of rooms may be empty.
 */
#include "session_kit_gallery.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/uart_device_interface_details.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_groups_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_scenes_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_groups_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_scenes_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/tiles/assign_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_assign_entities_header.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_light_device_tile.h"
#include "presentation/utils/om_widgets/tiles/om_room_tile.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/om_widgets/tiles/physical_devices_row.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace gallery {

using namespace ui;

namespace {

// One callback that does nothing for all tiles; it captures nothing and lives as long as the
// program, so a tile can hold it without any lifetime concern.
const auto nothing = [] {};

// Sets the widgets side by side from the left and returns a box that owns them.
QWidget* row(const QList<QWidget*>& widgets, int spacing = 16)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Without the top alignment a low tile would be stretched to the height of the tallest one in
    // its row.
    for (QWidget* widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignTop);
    // The stretch takes the spare width, so the tiles stay together on the left.
    layout->addStretch(1);
    return box;
}

QWidget* section(const QString& title, QWidget* content)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new OmLabel(title, OmTextExtension::sectionTitleText));
    column->addWidget(content);
    return box;
}

// Builds a line from the few values that vary between the tiles. Progress also decides whether a
// scan is running: 40 gives an active scan at 40, while 0 gives an inactive one. The inUse value
// fills both of the last two constructor arguments, and the text "line" is the same for every
// line.
domain::DeviceInterface line(std::shared_ptr<const domain::DeviceInterfaceDetails> details, bool inUse,
    domain::DeviceInterfaceConnectionState state, int progress)
{
    domain::InterfaceScanInformation scan;
    scan.active = progress > 0;
    scan.progress = progress;
    return domain::DeviceInterface(QStringLiteral("line"),
        domain::Name::withoutValidation(QStringLiteral("line")), state,
        domain::DeviceInterfaceType::daliEthernet, domain::LightParameter::empty(), std::move(details), scan,
        domain::InterfaceScanError::none, inUse, inUse);
}

// The addresses are the same on each call, so two Ethernet lines differ in their details by the
// lane alone.
std::shared_ptr<const domain::DeviceInterfaceDetails> lane(domain::DaliLane daliLane)
{
    return std::make_shared<const domain::EthernetDeviceInterfaceDetails>(
        domain::MAC(QStringLiteral("0A:1B:2C:3D:4E:5F")), domain::IP(QStringLiteral("192.168.1.20")),
        daliLane);
}

} // namespace

SessionKitGallery::SessionKitGallery(
    foundation::ServiceLocator& registry, const SessionKitData& data, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SessionKitGallery"));
    // A plain child widget paints no background of its own; this fills the page with the window
    // colour of its palette.
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(20);
    column->addWidget(section(QStringLiteral("Group tiles"), groupTiles(data)));
    column->addWidget(section(QStringLiteral("Assignment and output tiles"), assignTiles(data)));
    // Two sections share this row, 32 apart instead of the usual 16, and the top alignment in row
    // keeps their titles level although their contents differ in height.
    auto* middle = row({ section(QStringLiteral("Device markers and counts"), deviceTiles()),
                           section(QStringLiteral("Rooms"), roomTiles(registry, data)) },
        32);
    column->addWidget(middle);
    column->addWidget(section(QStringLiteral("DALI lines"), lineTiles()));
    column->addWidget(section(QStringLiteral("Information tiles"), infoTiles()));
    // Spare height collects below the last section instead of spreading the sections apart.
    column->addStretch(1);
}

QWidget* SessionKitGallery::groupTiles(const SessionKitData& data)
{
    QList<QWidget*> tiles;
    // With three or more groups the row has five tiles: three from this loop and two added below.
    // mid accepts a shorter list, but first() and at(1) further down do not.
    for (const domain::Group& group : data.groups.mid(0, 3))
        tiles << new OmGroupTile(
            group, group.id() == QLatin1String("g2"), OmGroupTileLoadingState::loaded, nothing, [](bool) {});
    // Repeats the first group in the partly loaded state and leaves the callbacks to the
    // constructor's defaults.
    tiles << new OmGroupTile(data.groups.first(), false, OmGroupTileLoadingState::partialLoaded);
    tiles << OmGroupTile::withSceneSettings(data.groups.at(1), false, QStringLiteral("GroupTileScenes_0"),
        OmGroupTileLoadingState::loaded, nothing, nothing, data.scenes.at(1));
    return row(tiles);
}

QWidget* SessionKitGallery::assignTiles(const SessionKitData& data)
{
    const domain::Group& office = data.groups.at(0);
    const app::GroupState state { office.name(), office, false };
    // Differs from the state above in its group and in the last member, which is true here; the
    // third assignment tile uses it.
    const app::GroupState busy { data.groups.at(1).name(), data.groups.at(1), true };
    auto* header = new QWidget;
    auto* headers = new QVBoxLayout(header);
    headers->addWidget(new OmAssignEntitiesHeader(AssignedEntitiesType::groups, nothing, true));
    headers->addWidget(new OmAssignEntitiesHeader(AssignedEntitiesType::scenes, nothing, false));
    // The first two tiles show the same state and differ in the last flag before the key; the
    // third has the same flags as the second but the busy state.
    const QList<QWidget*> flashing {
        new AssignGroupTile(state, nothing, nothing, false, false, true, QStringLiteral("AssignGroupTile_0")),
        new AssignGroupTile(
            state, nothing, nothing, false, false, false, QStringLiteral("AssignGroupTile_1")),
        new AssignGroupTile(busy, nothing, nothing, false, false, false, QStringLiteral("AssignGroupTile_2")),
    };
    // Each output tile gets either a group or a scene and nullopt for the other. The first and the
    // third both show the office and differ in the flag after the callback.
    const QList<QWidget*> outputs {
        new OmSelectOutputTile(
            office, std::nullopt, nothing, false, true, QStringLiteral("SelectedOutputTile_0")),
        new OmSelectOutputTile(
            std::nullopt, data.scenes.at(0), nothing, false, false, QStringLiteral("SelectedOutputTile_1")),
        new OmSelectOutputTile(
            office, std::nullopt, nothing, true, true, QStringLiteral("SelectedOutputTile_2")),
    };
    // The joined list is temporary but holds the same pointers, so the height applies to the tiles
    // laid out below.
    for (QWidget* tile : flashing + outputs)
        tile->setFixedHeight(80);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row(QList<QWidget*> { header } + flashing));
    column->addWidget(row(outputs));
    return box;
}

QWidget* SessionKitGallery::deviceTiles()
{
    QList<QWidget*> markers;
    // One marker for each listed type; the first flag is true for the dimmable light alone.
    for (const DeviceTileType type : { DeviceTileType::sensor, DeviceTileType::sw, DeviceTileType::onofflight,
             DeviceTileType::dimmablelight, DeviceTileType::activelight, DeviceTileType::emergencylight,
             DeviceTileType::unknown })
        markers << new OmLightDeviceTile(type == DeviceTileType::dimmablelight, false, type, nothing);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row(markers, 8));
    auto* counts = new QWidget;
    // The fixed width lets the count rows be compared at equal width, whatever their numbers are.
    counts->setFixedWidth(360);
    auto* countColumn = new QVBoxLayout(counts);
    countColumn->setContentsMargins(0, 0, 0, 0);
    // The three rows cover a negative second count, zeros in the second and fourth place, and no
    // values given at all.
    countColumn->addWidget(new PhysicalDevicesRow({ 12, -3, 4, 2, 1 }));
    countColumn->addWidget(new PhysicalDevicesRow({ 12, 0, 4, 0, 1 }));
    countColumn->addWidget(new PhysicalDevicesRow({}));
    column->addWidget(counts);
    return box;
}

QWidget* SessionKitGallery::lineTiles()
{
    using State = domain::DeviceInterfaceConnectionState;
    // The first line is connected and in use, with a scan at 40 and every option set. The second
    // is in use but not connected and leaves out the callbacks. The third is connected but not in
    // use and takes only default options. Designated initialisers have to follow the order in
    // which the members are declared.
    QList<QWidget*> tiles {
        new OmDeviceInterfaceTile(line(lane(domain::DaliLane::lane2), true, State::connected, 40),
            { .lightCount = 24,
                .sensorCount = 3,
                .switchCount = 2,
                .onScanButtonPressed = nothing,
                .onSwitchChanged = [](bool) {},
                .showErrorBadge = true }),
        new OmDeviceInterfaceTile(
            line(std::make_shared<const domain::UartDeviceInterfaceDetails>(), true, State::notConnected, 0),
            { .lightCount = 5, .sensorCount = 0, .switchCount = 1 }),
        new OmDeviceInterfaceTile(line(lane(domain::DaliLane::none), false, State::connected, 0), {}),
    };
    for (QWidget* tile : tiles)
        tile->setFixedWidth(330);
    // The first two tiles get the same height; the third keeps the height it asks for, since row
    // does not stretch it.
    tiles.at(0)->setFixedHeight(200);
    tiles.at(1)->setFixedHeight(200);
    return row(tiles);
}

QWidget* SessionKitGallery::roomTiles(foundation::ServiceLocator& registry, const SessionKitData& data)
{
    QList<QWidget*> tiles;
    // Only the room "r1" gets true for the last flag. Without rooms the result is an empty row.
    for (const domain::Room& room : data.rooms)
        tiles << new OmRoomTile(registry, room, nothing, nothing, room.id() == QLatin1String("r1"));
    return row(tiles);
}

QWidget* SessionKitGallery::infoTiles()
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The columns are groups and scenes; the upper row has the tiles for an empty installation,
    // the lower row those for a filter without matches.
    layout->addWidget(new NoGroupsInfoTile(true), 0, 0);
    layout->addWidget(new NoScenesInfoTile(true), 0, 1);
    layout->addWidget(new NoFilteredGroupsInfoTile, 1, 0);
    layout->addWidget(new NoFilteredScenesInfoTile, 1, 1);
    return grid;
}

} // namespace gallery
