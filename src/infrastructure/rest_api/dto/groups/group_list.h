/*
 * Reads leniently: a missing count becomes -1 and a missing list an empty one. groupCount is a
 * value of its own and is not computed from groups, so the two can differ, for example -1 beside
 * three entries.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/groups/group.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/lights/groups".
struct GroupList
{
    qint64 groupCount = -1;
    QList<Group> groups {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "GroupList";
    static auto fields()
    {
        return std::tuple {
            defaulted("groupCount", &GroupList::groupCount),
            defaulted("groups", &GroupList::groups),
            nullable("eventSupport", &GroupList::eventSupport).whenSet(),
        };
    }
};

} // namespace dto
