#pragma once

#include "domain/light_management/schedule/astro_event_type.h"
#include "domain/light_management/schedule/weekday.h"
#include "foundation/containers/ordered_set.h"
#include "misc/time.h"

#include <QHashFunctions>
#include <QString>

#include <variant>

namespace domain {

using Weekdays = foundation::OrderedSet<Weekday>;

// When a schedule entry fires: at a clock time, or relative to sunrise or sunset within two limits.
class ScheduleEvent
{
public:
    struct AbsoluteTime
    {
        foundation::Time time;
        Weekdays weekdays;

        friend bool operator==(const AbsoluteTime&, const AbsoluteTime&) = default;
        QString toString() const;
    };

    struct Astro
    {
        AstroEventType type;
        // The latest time the event may fire.
        foundation::Time maxTime;
        // The earliest time the event may fire.
        foundation::Time minTime;
        // Minutes added to sunrise or sunset.
        int offset;
        Weekdays weekdays;

        friend bool operator==(const Astro&, const Astro&) = default;
        QString toString() const;
    };

    static ScheduleEvent absoluteTime(foundation::Time time, Weekdays weekdays);
    static ScheduleEvent astro(AstroEventType type, foundation::Time maxTime, foundation::Time minTime,
        int offset, Weekdays weekdays);

    const Weekdays& weekdays() const;
    ScheduleEvent copyWith(Weekdays weekdays) const;

    // The astro variant, or null for an absolute-time event.
    const Astro* asAstro() const { return std::get_if<Astro>(&m_variant); }
    const AbsoluteTime* asAbsoluteTime() const { return std::get_if<AbsoluteTime>(&m_variant); }

    // Exhaustive: one function per variant, the result of the one that matches.
    template <typename OnAbsoluteTime, typename OnAstro>
    auto when(OnAbsoluteTime onAbsoluteTime, OnAstro onAstro) const
    {
        if (const auto* absolute = asAbsoluteTime())
            return onAbsoluteTime(*absolute);
        return onAstro(std::get<Astro>(m_variant));
    }

    QString toString() const;

    friend bool operator==(const ScheduleEvent&, const ScheduleEvent&) = default;
    friend size_t qHash(const ScheduleEvent& event, size_t seed);

private:
    template <typename Variant>
    explicit ScheduleEvent(Variant variant)
        : m_variant(std::move(variant))
    {
    }

    std::variant<AbsoluteTime, Astro> m_variant;
};

size_t qHash(const ScheduleEvent& event, size_t seed = 0);

} // namespace domain
