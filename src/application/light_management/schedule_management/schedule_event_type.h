#pragma once

#include "domain/light_management/schedule/schedule_event.h"

#include <QString>

namespace app {

// The kind of schedule entry the event editor builds; the order is the order of the editor's choices.
enum class ScheduleEventType {
    sunrise,
    sunset,
    absoluteTime,
};

ScheduleEventType scheduleTypeOfEvent(const domain::ScheduleEvent& event);

QString toText(ScheduleEventType type);

} // namespace app
