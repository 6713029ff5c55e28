#pragma once

#include "application/light_management/schedule_management/schedule_event_type.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/location/location_info.h"
#include "domain/light_management/schedule/schedule.h"
#include "misc/time.h"

#include <QString>

#include <optional>

namespace app {

// What the event editor shows of one schedule entry being created or changed.
struct EventConfigurationState
{
    domain::Schedule schedule;
    domain::Weekdays selectedWeekdays;
    domain::LocationInfo locationInfo;
    // The entry as stored; none for a new one.
    std::optional<domain::ScheduleEntry> initialEntry = std::nullopt;
    std::optional<domain::LightScene> selectedScene = std::nullopt;
    std::optional<foundation::Time> selectedAbsoluteTime = std::nullopt;
    ScheduleEventType eventType = ScheduleEventType::absoluteTime;
    int offsetMinutes = 0;
    std::optional<foundation::Time> astroMinTime = std::nullopt;
    std::optional<foundation::Time> astroMaxTime = std::nullopt;
    bool isMinTimeConfigActive = false;
    bool isMaxTimeConfigActive = false;

    // The event the state describes; none for a fixed-time entry without a time. A sunrise or sunset window
    // end that the user has not set is the location's limit for that end.
    std::optional<domain::ScheduleEvent> scheduleEventOfSelectedType() const;
    // The entry a save stores; none without a scene or an event.
    std::optional<domain::ScheduleEntry> entryToSave() const;
    bool canSave() const;
    // Whether the fixed time falls within the window of another sunrise or sunset entry on a selected day.
    bool timeAlreadyInUse() const;
    // A sunrise or sunset entry needs the controller's location, which is unset while a coordinate is 0.
    bool shouldShowLocationDialog() const;

    QString toString() const;
    friend bool operator==(const EventConfigurationState&, const EventConfigurationState&) = default;
};

} // namespace app
