#include "application/light_management/schedule_management/schedule_event_type.h"

#include "domain/enum_text.h"

#include <array>

namespace app {

ScheduleEventType scheduleTypeOfEvent(const domain::ScheduleEvent& event)
{
    return event.when(
        [](const domain::ScheduleEvent::AbsoluteTime&) { return ScheduleEventType::absoluteTime; },
        [](const domain::ScheduleEvent::Astro& astro) {
            return astro.type == domain::AstroEventType::sunrise ? ScheduleEventType::sunrise
                                                                 : ScheduleEventType::sunset;
        });
}

QString toText(ScheduleEventType type)
{
    static constexpr std::array<QStringView, 3> names { u"sunrise", u"sunset", u"absoluteTime" };
    return domain::enumText(u"ScheduleEventType", names, type);
}

} // namespace app
