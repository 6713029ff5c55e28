#pragma once

#include "infrastructure/rest_api/dto/project_structure/device_position.h"
#include "infrastructure/rest_api/dto/project_structure/geometry.h"
#include "infrastructure/rest_api/dto/project_structure/vector.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

namespace dto {

// A room of a project floor with its geometry, outline and device positions. Equal to another room
// exactly when the ids are; rooms are shown in ascending sortIndex. Tags are read but never sent.
struct Room
{
    QString id {};
    QString name {};
    QString type {};
    Geometry geometry {};
    qint64 actionCount = 0;
    qint64 sortIndex = 0;
    QList<DevicePosition> devicePositions {};
    QString parentId {};
    QList<Vector> roomGeometry {};
    QString structureUrl {};
    QList<QString> groupIds {};
    QList<QString> tags {};

    int compareTo(const Room& other) const
    {
        return sortIndex < other.sortIndex ? -1 : sortIndex > other.sortIndex;
    }

    static constexpr auto identity = &Room::id;
    static constexpr std::string_view recordName = "Room";
    static auto fields()
    {
        return std::tuple { required("id", &Room::id), required("name", &Room::name),
            required("type", &Room::type), defaulted("geometry", &Room::geometry),
            defaulted("actionCount", &Room::actionCount), defaulted("sortIndex", &Room::sortIndex),
            defaulted("devicePositions", &Room::devicePositions), defaulted("parentId", &Room::parentId),
            defaulted("roomGeometry", &Room::roomGeometry), defaulted("structureUrl", &Room::structureUrl),
            defaulted("groupIds", &Room::groupIds), defaulted("tags", &Room::tags).readOnly() };
    }
};

} // namespace dto
