/*
 * Builds the two kinds of schedule event and answers for whichever one the variant holds. The
 * shared operations go through std::visit, which needs a weekdays member and a toString in both
 * kinds; the hash goes through when(), as it treats the two differently.
 */
#include "domain/light_management/schedule/schedule_event.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace domain {

namespace {

// The result serves as the seed of the next hash, which chains several values into one.
size_t qHashTime(const foundation::Time& time, size_t seed)
{
    return qHashMulti(seed, time.hour(), time.minute());
}

} // namespace

QString ScheduleEvent::AbsoluteTime::toString() const
{
    return foundation::TextForm(QStringLiteral("ScheduleEvent.absoluteTime"))
        .field(QStringLiteral("time"), time)
        .field(QStringLiteral("weekdays"), weekdays)
        .toString();
}

QString ScheduleEvent::Astro::toString() const
{
    return foundation::TextForm(QStringLiteral("ScheduleEvent.astro"))
        .field(QStringLiteral("type"), type)
        .field(QStringLiteral("maxTime"), maxTime)
        .field(QStringLiteral("minTime"), minTime)
        .field(QStringLiteral("offset"), offset)
        .field(QStringLiteral("weekdays"), weekdays)
        .toString();
}

ScheduleEvent ScheduleEvent::absoluteTime(foundation::Time time, Weekdays weekdays)
{
    return ScheduleEvent(AbsoluteTime { time, std::move(weekdays) });
}

// The latest time comes before the earliest, and both have the same type, so swapped arguments
// would still compile.
ScheduleEvent ScheduleEvent::astro(
    AstroEventType type, foundation::Time maxTime, foundation::Time minTime, int offset, Weekdays weekdays)
{
    return ScheduleEvent(Astro { type, maxTime, minTime, offset, std::move(weekdays) });
}

const Weekdays& ScheduleEvent::weekdays() const
{
    // The spelled-out return type keeps this a reference into the variant; a deduced one would
    // yield a copy and leave the caller a dangling reference.
    return std::visit([](const auto& event) -> const Weekdays& { return event.weekdays; }, m_variant);
}

ScheduleEvent ScheduleEvent::copyWith(Weekdays weekdays) const
{
    ScheduleEvent copy = *this;
    // Only the kind that is held gets visited, so the days are moved once and the times, type and
    // offset stay as copied.
    std::visit([&weekdays](auto& event) { event.weekdays = std::move(weekdays); }, copy.m_variant);
    return copy;
}

QString ScheduleEvent::toString() const
{
    return std::visit([](const auto& event) { return event.toString(); }, m_variant);
}

size_t qHash(const ScheduleEvent& event, size_t seed)
{
    return event.when(
        [seed](const ScheduleEvent::AbsoluteTime& absolute) {
            return qHashMulti(qHashTime(absolute.time, seed), qHashUnordered(absolute.weekdays));
        },
        [seed](const ScheduleEvent::Astro& astro) {
            const size_t times = qHashTime(astro.minTime, qHashTime(astro.maxTime, seed));
            return qHashMulti(
                times, static_cast<int>(astro.type), astro.offset, qHashUnordered(astro.weekdays));
        });
}

} // namespace domain
