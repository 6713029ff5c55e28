#pragma once

#include "infrastructure/rest_api/dto/project_structure/room.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

namespace dto {

// A floor of a project with its rooms. Equal to another floor exactly when the ids are; floors are
// shown in ascending sortIndex. Tags are read but never sent.
struct Floor
{
    QString id {};
    QString name {};
    QString type {};
    qint64 actionCount = 0;
    qint64 sortIndex = 0;
    QString backgroundimage {};
    QList<Room> rooms {};
    QString parentId {};
    QString structureUrl {};
    QList<QString> tags {};

    int compareTo(const Floor& other) const
    {
        return sortIndex < other.sortIndex ? -1 : sortIndex > other.sortIndex;
    }

    static constexpr auto identity = &Floor::id;
    static constexpr std::string_view recordName = "Floor";
    static auto fields()
    {
        return std::tuple { required("id", &Floor::id), required("name", &Floor::name),
            required("type", &Floor::type), defaulted("actionCount", &Floor::actionCount),
            defaulted("sortIndex", &Floor::sortIndex), defaulted("backgroundimage", &Floor::backgroundimage),
            defaulted("rooms", &Floor::rooms), defaulted("parentId", &Floor::parentId),
            defaulted("structureUrl", &Floor::structureUrl), defaulted("tags", &Floor::tags).readOnly() };
    }
};

} // namespace dto
