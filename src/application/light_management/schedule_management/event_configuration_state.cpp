/*
 * Derives from the editor's values what can be saved and what the user should be told.
 * scheduleEventOfSelectedType() builds the event, entryToSave() joins it with the chosen scene,
 * and canSave() adds the checks on weekdays, incomplete window ends and actual changes. The
 * remaining queries look for a clash with other entries and for an unset location. All of them
 * compute from the current fields and change nothing.
 */
#include "application/light_management/schedule_management/event_configuration_state.h"

#include "foundation/text/text_form.h"

#include <algorithm>

namespace app {

using domain::AstroEventType;
using domain::ScheduleEvent;
using foundation::Time;

namespace {

// The user's time when its switch is on and it is set, else the location's limit.
Time windowEnd(bool active, const std::optional<Time>& chosen, Time fallback)
{
    // With the switch off, a chosen 05:30 is ignored and the fallback used. A switch that is on
    // without a time falls back as well, which is why canSave() tests for that case separately.
    return active && chosen ? *chosen : fallback;
}

} // namespace

std::optional<ScheduleEvent> EventConfigurationState::scheduleEventOfSelectedType() const
{
    switch (eventType) {
    case ScheduleEventType::absoluteTime:
        if (!selectedAbsoluteTime)
            return std::nullopt;
        return ScheduleEvent::absoluteTime(*selectedAbsoluteTime, selectedWeekdays);
    case ScheduleEventType::sunrise:
        // The latest time is passed before the earliest; swapping the two would turn the window
        // round.
        return ScheduleEvent::astro(AstroEventType::sunrise,
            windowEnd(isMaxTimeConfigActive, astroMaxTime, locationInfo.sunriseMax()),
            windowEnd(isMinTimeConfigActive, astroMinTime, locationInfo.sunriseMin()), offsetMinutes,
            selectedWeekdays);
    case ScheduleEventType::sunset:
        return ScheduleEvent::astro(AstroEventType::sunset,
            windowEnd(isMaxTimeConfigActive, astroMaxTime, locationInfo.sunsetMax()),
            windowEnd(isMinTimeConfigActive, astroMinTime, locationInfo.sunsetMin()), offsetMinutes,
            selectedWeekdays);
    }
    // Reached only if eventType holds a value outside the three cases.
    return std::nullopt;
}

std::optional<domain::ScheduleEntry> EventConfigurationState::entryToSave() const
{
    const std::optional<ScheduleEvent> event = scheduleEventOfSelectedType();
    // Weekdays are not looked at here, so an entry can result even when canSave() says no.
    if (!selectedScene || !event)
        return std::nullopt;
    return domain::ScheduleEntry(
        *event, domain::ScheduleOutput::singleScene(selectedScene->id(), selectedScene->name().text()));
}

bool EventConfigurationState::canSave() const
{
    if (selectedWeekdays.isEmpty())
        return false;
    // A window end that is switched on but has no time blocks saving. For a fixed-time entry the
    // window fields play no part.
    if (eventType != ScheduleEventType::absoluteTime
        && ((isMinTimeConfigActive && !astroMinTime) || (isMaxTimeConfigActive && !astroMaxTime)))
        return false;
    const std::optional<domain::ScheduleEntry> entry = entryToSave();
    // A new entry has no initialEntry, so a complete one counts as changed. An existing entry must
    // differ from its stored form, so undoing an edit makes this false again.
    return entry && entry != initialEntry;
}

bool EventConfigurationState::timeAlreadyInUse() const
{
    if (eventType != ScheduleEventType::absoluteTime)
        return false;
    return std::ranges::any_of(schedule.entries(), [this](const domain::ScheduleEntry& entry) {
        // Skips the entry being edited, so it cannot clash with its own stored form. For a new
        // entry nothing is skipped.
        return entry != initialEntry && entry.isTimeWithinRange(selectedAbsoluteTime, selectedWeekdays);
    });
}

bool EventConfigurationState::shouldShowLocationDialog() const
{
    return eventType != ScheduleEventType::absoluteTime
        && (locationInfo.coords().latitude() == 0.0 || locationInfo.coords().longitude() == 0.0);
}

QString EventConfigurationState::toString() const
{
    return foundation::TextForm(QStringLiteral("EventConfigurationState"))
        .field(QStringLiteral("schedule"), schedule)
        .field(QStringLiteral("selectedWeekdays"), selectedWeekdays)
        .field(QStringLiteral("locationInfo"), locationInfo)
        .field(QStringLiteral("initialEntry"), initialEntry)
        .field(QStringLiteral("selectedScene"), selectedScene)
        .field(QStringLiteral("selectedAbsoluteTime"), selectedAbsoluteTime)
        .field(QStringLiteral("eventType"), eventType)
        .field(QStringLiteral("offsetMinutes"), offsetMinutes)
        .field(QStringLiteral("astroMinTime"), astroMinTime)
        .field(QStringLiteral("astroMaxTime"), astroMaxTime)
        .field(QStringLiteral("isMinTimeConfigActive"), isMinTimeConfigActive)
        .field(QStringLiteral("isMaxTimeConfigActive"), isMaxTimeConfigActive)
        .toString();
}

} // namespace app
