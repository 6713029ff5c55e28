/*
 * Field table of the group listing. Each element is read as a SensorGroup union, so one group that
 * fails to read fails the whole list.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/controls/sensors/groups".
struct SensorGroupList
{
    // Stays -1 when the key is absent or null; it is not derived from groups.
    qint64 groupCount = -1;
    QList<SensorGroup> groups {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "SensorGroupList";
    static auto fields()
    {
        return std::tuple {
            defaulted("groupCount", &SensorGroupList::groupCount),
            defaulted("groups", &SensorGroupList::groups),
            nullable("eventSupport", &SensorGroupList::eventSupport),
        };
    }
};

} // namespace dto
