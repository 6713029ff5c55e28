/*
 * Forms the top of the building tree: a project holds its floors and each floor its rooms, so
 * reading one project reads the whole structure below it.
 */
#pragma once

#include "infrastructure/rest_api/dto/project_structure/floor.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

namespace dto {

// A building as the controller stores it under "rest/devices/structures/". Equal to another project
// exactly when the ids are.
struct Project
{
    QString id {};
    QString name {};
    QString type {};
    qint64 actionCount = 0;
    QString author {};
    QString description {};
    QList<Floor> floors {};
    QString number {};
    QString structureUrl {};

    // Names the member that decides equality. Two projects with one id are equal even when their
    // floors differ, so equality cannot detect an edit.
    static constexpr auto identity = &Project::id;
    static constexpr std::string_view recordName = "Project";
    static auto fields()
    {
        return std::tuple { required("id", &Project::id), required("name", &Project::name),
            required("type", &Project::type), defaulted("actionCount", &Project::actionCount),
            defaulted("author", &Project::author), defaulted("description", &Project::description),
            defaulted("floors", &Project::floors), defaulted("number", &Project::number),
            defaulted("structureUrl", &Project::structureUrl) };
    }
};

} // namespace dto
