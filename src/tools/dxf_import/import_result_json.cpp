#include "tools/dxf_import/import_result_json.h"

#include <array>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

Json pointJson(QPointF point)
{
    return Json::array({ point.x(), point.y() });
}

std::string deviceTypeName(domain::DeviceType type)
{
    static const std::array<const char*, 3> names { "light", "basicSwitch", "basicSensor" };
    return names.at(static_cast<std::size_t>(type));
}

Json infoJson(const domain::DeviceTypeInfo& info)
{
    return Json { { "type", deviceTypeName(info.type()) }, { "id", info.id().toStdString() },
        { "manufacturer", info.manufacturer().toStdString() }, { "model", info.model().toStdString() },
        { "toc", info.toc().toStdString() }, { "height", info.height() }, { "width", info.width() },
        { "depth", info.depth() } };
}

Json devicePositionJson(const domain::DevicePosition& position)
{
    Json deviceIds = Json::array();
    for (const QString& id : position.deviceIds())
        deviceIds.push_back(id.toStdString());
    return Json { { "id", position.id().toStdString() }, { "pos", pointJson(position.pos()) },
        { "deviceIds", deviceIds }, { "height", position.height() }, { "info", infoJson(position.info()) } };
}

} // namespace

nlohmann::ordered_json roomJson(const domain::Room& room)
{
    Json corners = Json::array();
    for (const QPointF corner : room.geometry().corners())
        corners.push_back(pointJson(corner));
    Json positions = Json::array();
    for (const domain::DevicePosition& position : room.devicePositions())
        positions.push_back(devicePositionJson(position));
    const domain::RoomGeometry& geometry = room.geometry();
    return Json { { "id", room.id().toStdString() }, { "name", room.name().text().toStdString() },
        { "geometry",
            Json { { "corners", corners }, { "height", geometry.height() },
                { "offset", pointJson(geometry.offset()) },
                { "baseArea", pointJson(geometry.baseArea()) } } },
        { "devicePositions", positions } };
}

nlohmann::ordered_json metaDataJson(const domain::ProjectMetaData& metaData)
{
    return Json { { "projectNumber", metaData.projectNumber.toStdString() },
        { "projectName", metaData.projectName.toStdString() },
        { "floorName", metaData.floorName.toStdString() }, { "author", metaData.author.toStdString() },
        { "description", metaData.description.toStdString() },
        { "unit", domain::linear_dimension_unit::name(metaData.unit).toStdString() },
        { "version", metaData.version.toStdString() } };
}

} // namespace tools
