#include "infrastructure/light_management/dxf_import/import_result_builder.h"

namespace infra {

namespace {

QPointF toMeters(DxfPoint2D point, double factor)
{
    return QPointF(point.x, point.y) * factor;
}

domain::DevicePosition toDevicePosition(const DxfDevice& device, double factor, const QString& id)
{
    return domain::DevicePosition(id, toMeters(device.position(), factor), {}, device.z * factor,
        domain::DeviceTypeInfo::generic(device.type));
}

} // namespace

domain::ImportResult ImportResultBuilder::build(const QString& name, DxfProject project,
    const foundation::UuidService& uuidService, ImportResultSink* sink)
{
    domain::ProjectMetaData metaData = parseMetaData(project.header);
    const double factor = domain::linear_dimension_unit::factorToMeters(metaData.unit);
    metaData.unit = domain::LinearDimensionUnit::meters;
    if (sink)
        sink->begin(name, metaData);
    QList<domain::Room> rooms = parseRooms(std::move(project.rooms), factor, uuidService, sink);
    return { name, std::move(metaData), std::move(rooms) };
}

domain::ProjectMetaData ImportResultBuilder::parseMetaData(const DxfHeader& header)
{
    return { header.projectNumber, header.projectName, header.floor, header.author, header.description,
        header.unit, header.version };
}

QList<domain::Room> ImportResultBuilder::parseRooms(std::vector<DxfRoom> rooms, double factor,
    const foundation::UuidService& uuidService, ImportResultSink* sink)
{
    QList<domain::Room> converted;
    if (!sink)
        converted.reserve(static_cast<qsizetype>(rooms.size()));
    for (DxfRoom& room : rooms) {
        if (sink)
            sink->room(parseRoom(room, factor, uuidService));
        else
            converted.append(parseRoom(room, factor, uuidService));
        room = DxfRoom();
    }
    return converted;
}

domain::Room ImportResultBuilder::parseRoom(
    const DxfRoom& room, double factor, const foundation::UuidService& uuidService)
{
    QList<QPointF> corners;
    corners.reserve(static_cast<qsizetype>(room.corners.size()));
    for (const DxfPoint2D corner : room.corners)
        corners.append(toMeters(corner, factor));
    const QString roomId = uuidService.getId();
    const domain::RoomGeometry geometry(std::move(corners), room.height * factor, {}, {});
    foundation::OrderedSet<domain::DevicePosition> positions;
    positions.reserve(room.devices.size());
    for (const DxfDevice& device : room.devices)
        positions.insert(toDevicePosition(device, factor, uuidService.getId()));
    return domain::Room(roomId, domain::Name::withoutValidation(room.label), geometry, std::move(positions));
}

} // namespace infra
