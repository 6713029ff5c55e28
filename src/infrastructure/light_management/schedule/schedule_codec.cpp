/*
 * Translates between the events of a scene sequencer and the entries of a schedule. Reading turns
 * each event into an entry and then joins entries that differ only in their weekdays; writing
 * splits every entry into one event per weekday again, adds the events kept aside and sorts them
 * all. No state is held here: the caller has to keep the unreadable events from a read and pass
 * them to the next update, or that save loses them.
 */
#include "infrastructure/light_management/schedule/schedule_codec.h"

#include "misc/logger.h"

#include <optional>

namespace infra {
namespace {

// The scene's id is appended directly, hence the slash at the end.
const QString scenesPath = QStringLiteral("rest/devices/scenes/");

domain::Weekdays allWeekdays()
{
    domain::Weekdays days;
    for (int number = 1; number <= 7; ++number)
        days.insert(*domain::weekdayFromIndex(number));
    return days;
}

// Absent or "*" is every day; a number names one day. Any other value is none of our days: such an
// event is kept aside, as an entry without days would be lost on the next save.
std::optional<domain::Weekdays> weekdaysOf(const dto::Event& event)
{
    if (!event.dayOfWeek || event.dayOfWeek->value == u"*")
        return allWeekdays();
    bool isNumber = false;
    // The flag is needed because toInt gives 0 for text that is no number. "3" yields one day, "8"
    // converts but names no day, and "MON" does not convert; the last two both end in none.
    const int number = event.dayOfWeek->value.toInt(&isNumber);
    const std::optional<domain::Weekday> day = isNumber ? domain::weekdayFromIndex(number) : std::nullopt;
    if (!day)
        return std::nullopt;
    return domain::Weekdays { *day };
}

foundation::Time timeOf(const dto::EventTime& time)
{
    return foundation::Time(static_cast<int>(time.hour), static_cast<int>(time.minute));
}

// The schedule event, or none when the event is neither a readable time nor a sun event, or falls on
// no day of ours.
std::optional<domain::ScheduleEvent> scheduleEventOf(const dto::Event& event)
{
    const std::optional<domain::Weekdays> days = weekdaysOf(event);
    if (!days)
        return std::nullopt;
    // A sun value takes precedence: an event that has hour and minute as well as a sunrise is read
    // as a sun event.
    if (event.minute && event.hour && !event.sunRise && !event.sunSet) {
        bool hourIsNumber = false;
        bool minuteIsNumber = false;
        const int hour = event.hour->value.toInt(&hourIsNumber);
        const int minute = event.minute->value.toInt(&minuteIsNumber);
        // Without this check, an hour of "*" would convert to 0 and the event would pass for one
        // at midnight.
        if (!hourIsNumber || !minuteIsNumber)
            return std::nullopt;
        return domain::ScheduleEvent::absoluteTime(foundation::Time(hour, minute), *days);
    }
    // Sunrise wins if both are set. An event with only an hour or only a minute and no sun value
    // also gets here and gives none.
    const std::optional<dto::EventValueAstro>& sun = event.sunRise ? event.sunRise : event.sunSet;
    if (!sun)
        return std::nullopt;
    const domain::AstroEventType type
        = event.sunRise ? domain::AstroEventType::sunrise : domain::AstroEventType::sunset;
    return domain::ScheduleEvent::astro(
        type, timeOf(sun->max), timeOf(sun->min), static_cast<int>(sun->offset), *days);
}

bool firesWith(const domain::ScheduleEntry& a, const domain::ScheduleEntry& b)
{
    if (!a.hasSameTimeEvent(b.event()) || !(a.output() == b.output()))
        return false;
    const auto* astroA = a.event().asAstro();
    const auto* astroB = b.event().asAstro();
    // Only two sun events have offsets to compare. With offsets 0 and 30 they stay separate
    // entries even if all else is equal; for absolute times the check above has already decided.
    return !astroA || !astroB || astroA->offset == astroB->offset;
}

// Each entry not yet taken collects the weekdays of all later ones that fire with it, and keeps
// the place of the first. For Monday 08:00, Tuesday 09:00 and Wednesday 08:00 with one scene, the
// first takes the third, which leaves 08:00 on Monday and Wednesday, then 09:00 on Tuesday.
domain::ScheduleEntries merged(const QList<domain::ScheduleEntry>& entries)
{
    domain::ScheduleEntries result;
    QList<bool> taken(entries.size(), false);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (taken[i])
            continue;
        domain::Weekdays days = entries[i].event().weekdays();
        for (qsizetype j = i + 1; j < entries.size(); ++j) {
            if (taken[j] || !firesWith(entries[i], entries[j]))
                continue;
            taken[j] = true;
            for (const domain::Weekday day : entries[j].event().weekdays())
                days.insert(day);
        }
        result.insert(
            domain::ScheduleEntry(entries[i].event().copyWith(std::move(days)), entries[i].output()));
    }
    return result;
}

dto::EventValueAbsolute number(int value)
{
    return dto::EventValueAbsolute { .value = QString::number(value) };
}

dto::EventTime eventTime(foundation::Time time)
{
    return dto::EventTime { .hour = time.hour(), .minute = time.minute() };
}

// Fills either hour and minute or exactly one sun value, which is how scheduleEventOf tells the
// kinds apart when the event is read again.
dto::Event eventOn(const domain::ScheduleEvent& event, domain::Weekday day)
{
    dto::Event record;
    if (const auto* absolute = event.asAbsoluteTime()) {
        record.minute = number(absolute->time.minute());
        record.hour = number(absolute->time.hour());
    } else {
        // Whatever is not an absolute time is dereferenced as a sun event, so a further kind of
        // event would need its own branch before this.
        const auto& astro = *event.asAstro();
        const dto::EventValueAstro sun {
            .max = eventTime(astro.maxTime), .min = eventTime(astro.minTime), .offset = astro.offset
        };
        if (astro.type == domain::AstroEventType::sunrise)
            record.sunRise = sun;
        else
            record.sunSet = sun;
    }
    // The day is written as a number, never as "*". An entry for every day thus becomes seven
    // events, which merged joins into one entry on the next read.
    record.dayOfWeek = number(domain::dayNumber(day));
    return record;
}

} // namespace

ScheduleCodec::Read ScheduleCodec::read(const dto::SceneSequencer& module)
{
    QList<domain::ScheduleEntry> entries;
    QList<dto::ScheduledEvent> unreadable;
    for (const auto& [event, step] : module.eventsWithSteps()) {
        if (const std::optional<domain::ScheduleEvent> readable = scheduleEventOf(event)) {
            entries.append(
                domain::ScheduleEntry(*readable, domain::ScheduleOutput::singleScene(step.id, step.name)));
            continue;
        }
        foundation::log(QStringLiteral("Schedule %1: an event that is no time on a weekday was kept aside")
                            .arg(module.id),
            foundation::LogLevel::warning);
        // The step's own url is kept instead of a path built from its id, so the event goes back
        // with the path it came with.
        unreadable.append(dto::ScheduledEvent { .event = event, .scenePath = step.url });
    }
    return Read { .schedule = domain::Schedule(domain::Name::withoutValidation(module.name.trimmed()),
                      module.id, module.active, merged(entries)),
        .unreadable = std::move(unreadable) };
}

dto::SceneSequencerUpdateDto ScheduleCodec::updateRecord(
    const domain::Schedule& schedule, const QList<dto::ScheduledEvent>& unreadable)
{
    QList<dto::ScheduledEvent> events;
    // An entry for Monday to Friday, one for Saturday and one kept event give 5 + 1 + 1 = 7
    // events. An entry without weekdays gives none and would vanish from the controller.
    for (const domain::ScheduleEntry& entry : schedule.entries()) {
        for (const domain::Weekday day : entry.event().weekdays())
            events.append(dto::ScheduledEvent {
                .event = eventOn(entry.event(), day), .scenePath = scenesPath + entry.output().id() });
    }
    events.append(unreadable);
    QList<dto::Event> sortedEvents;
    QStringList scenePaths;
    // Event and scene path are sorted as one item and split only afterwards. The two lists are
    // matched by position, so sorting them apart would make events call the wrong scenes.
    for (const dto::ScheduledEvent& scheduled : dto::sortedForSchedule(std::move(events))) {
        sortedEvents.append(scheduled.event);
        scenePaths.append(scheduled.scenePath);
    }
    return dto::SceneSequencerUpdateDto::create(sortedEvents, scenePaths);
}

} // namespace infra
