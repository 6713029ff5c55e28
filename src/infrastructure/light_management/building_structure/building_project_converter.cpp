/*
 * Turns the controller's project records into domain buildings and back, level by level: project,
 * floor, room, device position. Reading sorts floors and rooms by sortIndex and the domain keeps
 * only the resulting order; writing makes an element's place in its list the sortIndex again.
 * Reading also reduces device paths to ids, so writing has to rebuild each path from the logical
 * devices or from the paths that devicePathsOf gathered. For projects and floors, ordering and
 * assembling are separate static helpers, so a caller can convert the rooms itself and pause in
 * between.
 */
#include "infrastructure/light_management/building_structure/building_project_converter.h"

#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"

#include <algorithm>

namespace infra {
namespace {

domain::Name trimmedName(const QString& text)
{
    // Only white space at the two ends goes: "  Hall  A " becomes "Hall  A", with its inner spaces
    // kept.
    return domain::Name::withoutValidation(text.trimmed());
}

// Ascending sortIndex; the ties keep the controller's order.
template <typename Record> QList<Record> bySortIndex(QList<Record> records)
{
    // Sorts the by-value copy, so the caller's record keeps its own order. With A, B, C at
    // sortIndex 2, 0, 2 the result is B, A, C.
    std::ranges::stable_sort(records, {}, &Record::sortIndex);
    return records;
}

} // namespace

BuildingProjectConverter::BuildingProjectConverter(
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<domain::DeviceTypeInfoRepository> deviceTypeInfos)
    : m_logicalDevices(std::move(logicalDevices))
    , m_deviceTypeInfos(std::move(deviceTypeInfos))
{
}

foundation::OrderedSet<domain::Building> BuildingProjectConverter::projectsToBuildings(
    const QList<dto::Project>& projects) const
{
    foundation::OrderedSet<domain::Building> buildings;
    for (const dto::Project& project : projects)
        buildings.insert(projectToBuilding(project));
    return buildings;
}

// Converts everything in one go. The repository's own coroutines go through the same
// floorsInOrder, dtoToRoom, floorOf and buildingOf with pauses between rooms, so a change to
// ordering or assembling belongs in those helpers, or the two ways will differ.
domain::Building BuildingProjectConverter::projectToBuilding(const dto::Project& project) const
{
    QList<domain::Floor> floors;
    for (const dto::Floor& floor : floorsInOrder(project))
        floors.append(dtoToFloor(floor));
    return buildingOf(project, std::move(floors));
}

QList<dto::Floor> BuildingProjectConverter::floorsInOrder(const dto::Project& project)
{
    return bySortIndex(project.floors);
}

domain::Building BuildingProjectConverter::buildingOf(
    const dto::Project& project, QList<domain::Floor> floors)
{
    return domain::Building(project.id, project.number, trimmedName(project.name), project.author,
        project.description, std::move(floors));
}

domain::Floor BuildingProjectConverter::dtoToFloor(const dto::Floor& floor) const
{
    QList<domain::Room> rooms;
    for (const dto::Room& room : roomsInOrder(floor))
        rooms.append(dtoToRoom(room));
    return floorOf(floor, std::move(rooms));
}

QList<dto::Room> BuildingProjectConverter::roomsInOrder(const dto::Floor& floor)
{
    return bySortIndex(floor.rooms);
}

domain::Floor BuildingProjectConverter::floorOf(const dto::Floor& floor, QList<domain::Room> rooms)
{
    return domain::Floor(floor.id, trimmedName(floor.name), std::move(rooms));
}

domain::Room BuildingProjectConverter::dtoToRoom(const dto::Room& room) const
{
    // The corners keep the record's order, and roomToDto writes them back in the order it finds
    // them.
    QList<QPointF> corners;
    corners.reserve(room.roomGeometry.size());
    for (const dto::Vector& corner : room.roomGeometry)
        corners.append(QPointF(corner.x, corner.y));
    const dto::Geometry& geometry = room.geometry;
    // The last two arguments are both QPointF, the offset first and the base area second, so
    // swapping them would still compile.
    domain::RoomGeometry roomGeometry(std::move(corners), geometry.height,
        QPointF(geometry.offsetx, geometry.offsety), QPointF(geometry.baseareax, geometry.baseareay));
    foundation::OrderedSet<domain::DevicePosition> positions;
    for (const dto::DevicePosition& position : room.devicePositions)
        positions.insert(dtoToDevicePosition(position));
    return domain::Room(room.id, trimmedName(room.name), std::move(roomGeometry), std::move(positions));
}

domain::DevicePosition BuildingProjectConverter::dtoToDevicePosition(
    const dto::DevicePosition& position) const
{
    // Only the ids survive here. The part of the path that tells lights, sensors and switches
    // apart is lost to the domain, which is why writing needs devicePath.
    foundation::OrderedSet<QString> deviceIds;
    for (const QString& id : position.deviceIds())
        deviceIds.insert(id);
    const int index = static_cast<int>(position.typesId);
    return domain::DevicePosition(position.id, QPointF(position.positionx, position.positiony),
        std::move(deviceIds), position.positionz, m_deviceTypeInfos->getByIndex(index));
}

dto::Project BuildingProjectConverter::buildingToProject(
    const domain::Building& building, const DevicePaths& readPaths) const
{
    // buildingOf carries no type, actionCount or structureUrl into the domain, so these get fixed
    // values here instead of the ones that were read.
    dto::Project project { .id = building.id(),
        .name = building.name().text(),
        .type = QStringLiteral("project"),
        .actionCount = 0,
        .author = building.author(),
        .description = building.description(),
        .floors = {},
        .number = building.number(),
        .structureUrl = QString() };
    // The index in the list becomes the sortIndex, so gaps close up: floors read with 5 and 9 are
    // written with 0 and 1.
    for (qsizetype i = 0; i < building.floors().size(); ++i)
        project.floors.append(floorToDto(i, building.floors().at(i), readPaths));
    return project;
}

dto::Floor BuildingProjectConverter::floorToDto(
    qint64 sortIndex, const domain::Floor& floor, const DevicePaths& readPaths) const
{
    dto::Floor record { .id = floor.id(),
        .name = floor.name().text(),
        .type = QStringLiteral("floor"),
        .actionCount = 0,
        .sortIndex = sortIndex };
    for (qsizetype i = 0; i < floor.rooms().size(); ++i)
        record.rooms.append(roomToDto(i, floor.rooms().at(i), readPaths));
    return record;
}

// The caller supplies the sortIndex because a room does not know its own place. The record holds
// all positions and corners of the room, so it can be sent alone or inside a floor.
dto::Room BuildingProjectConverter::roomToDto(
    qint64 sortIndex, const domain::Room& room, const DevicePaths& readPaths) const
{
    const domain::RoomGeometry& geometry = room.geometry();
    dto::Room record { .id = room.id(),
        .name = room.name().text(),
        .type = QStringLiteral("room"),
        .geometry = dto::Geometry { .baseareax = geometry.baseArea().x(),
            .baseareay = geometry.baseArea().y(),
            .height = geometry.height(),
            .offsetx = geometry.offset().x(),
            .offsety = geometry.offset().y() },
        .actionCount = 0,
        .sortIndex = sortIndex };
    for (const domain::DevicePosition& position : room.devicePositions())
        record.devicePositions.append(devicePositionToDto(position, readPaths));
    for (const QPointF& corner : geometry.corners())
        record.roomGeometry.append(dto::Vector { .x = corner.x(), .y = corner.y() });
    return record;
}

dto::DevicePosition BuildingProjectConverter::devicePositionToDto(
    const domain::DevicePosition& position, const DevicePaths& readPaths) const
{
    // The type number is looked up from the info, so the device type repository has to know the
    // info first. The building repository therefore awaits ensureDeviceTypeInfos before it
    // converts a building for writing.
    dto::DevicePosition record { .id = position.id(),
        .positionx = position.pos().x(),
        .positiony = position.pos().y(),
        .positionz = position.height(),
        .typesId = m_deviceTypeInfos->getInfoIndex(position.info()) };
    for (const QString& deviceId : position.deviceIds())
        record.devices.append(devicePath(deviceId, readPaths));
    return record;
}

QString BuildingProjectConverter::devicePath(const QString& deviceId, const DevicePaths& readPaths) const
{
    // The kind the device has now goes before the path it was read with: id 12, read below
    // switches but held as a light, is written as "rest/devices/lights/12".
    if (const std::optional<domain::LogicalDeviceValue> device = m_logicalDevices->getById(deviceId)) {
        if (device->is<domain::Light>())
            return QStringLiteral("rest/devices/lights/") + deviceId;
        if (device->is<domain::LightSensor>() || device->is<domain::MotionSensor>())
            return QStringLiteral("rest/devices/controls/sensors/") + deviceId;
        // Whatever is neither a light nor one of the two sensor kinds is written as a switch.
        return QStringLiteral("rest/devices/controls/switches/") + deviceId;
    }
    // A device the logical devices do not hold keeps the kind it was read with.
    if (const auto read = readPaths.constFind(deviceId); read != readPaths.cend())
        return *read;
    return QStringLiteral("rest/devices/controls/switches/") + deviceId;
}

// Works on the raw records, as the domain's positions no longer have the paths. It uses no
// members, so the repository can run it in a worker while the buildings are being converted.
BuildingProjectConverter::DevicePaths BuildingProjectConverter::devicePathsOf(
    const QList<dto::Project>& projects)
{
    DevicePaths paths;
    for (const dto::Project& project : projects) {
        for (const dto::Floor& floor : project.floors) {
            for (const dto::Room& room : floor.rooms) {
                for (const dto::DevicePosition& position : room.devicePositions) {
                    const QStringList ids = position.deviceIds();
                    // Pairs ids and paths by index, which requires deviceIds() to give one id for
                    // each entry of devices, in the same order. If an id occurs more than once,
                    // the path met last replaces the earlier ones.
                    for (qsizetype i = 0; i < ids.size(); ++i)
                        paths.insert(ids.at(i), position.devices.at(i));
                }
            }
        }
    }
    return paths;
}

} // namespace infra
