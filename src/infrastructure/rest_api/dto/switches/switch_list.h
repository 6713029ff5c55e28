/*
 * Holds the switch listing beside the controller's own count of it. The count is required but the
 * list is defaulted, so an answer with a count and no "devices" key reads as an empty list; use
 * devices.size() for loops.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/switches/switch.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/controls/switches".
struct SwitchList
{
    qint64 deviceCount = 0;
    QList<Switch> devices {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "SwitchList";
    static auto fields()
    {
        return std::tuple {
            required("deviceCount", &SwitchList::deviceCount),
            defaulted("devices", &SwitchList::devices),
            nullable("eventSupport", &SwitchList::eventSupport).whenSet(),
        };
    }
};

} // namespace dto
