#pragma once

#include "domain/light_management/schedule/schedule_event.h"

#include <QString>

namespace l10n {
class AppLocalizations;
}

namespace ui {

// How events read in the schedule screens.
class EventTexts
{
public:
    // "Mon", "Tues", ... "Sun".
    static QString shortDay(domain::Weekday day, const l10n::AppLocalizations& texts);
    // "Mon - Sun", "Mon - Fri", "Fri - Sun", or the days in the set's order joined with ", ".
    static QString weekdays(const domain::Weekdays& days, const l10n::AppLocalizations& texts);
    // "07:05" for a time of day; "+15 min.", "0 min.", "-45 min." for an offset from sunrise or sunset.
    static QString time(const domain::ScheduleEvent& event, const l10n::AppLocalizations& texts);
};

} // namespace ui
