/*
 * Wraps the projects in one record; as each project carries its floors and rooms, reading the list
 * reads the buildings in full.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/project_structure/project.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

#include <optional>

namespace dto {

// The answer of GET "rest/devices/structures/": every project of the controller.
struct ProjectList
{
    QList<Project> projects {};
    // Optional, so that no event support differs from a default EventSupport.
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "ProjectList";
    static auto fields()
    {
        return std::tuple { required("projects", &ProjectList::projects),
            nullable("eventSupport", &ProjectList::eventSupport) };
    }
};

} // namespace dto
