/*
 * Holds the schedule that the sequencers share through their general parameters. The main keys
 * have defaults, so a partial eventing is accepted, while the two timer values stay empty unless
 * they are given.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/event.h"
#include "infrastructure/rest_api/dto/task_modules/iterations.h"

#include <QList>

#include <optional>

namespace dto {

// A sequencer's schedule: its events and the controller's iteration state. A default-built Eventing
// is what a sequencer without one gets.
struct Eventing
{
    bool eventingIterationsMaxReached = false;
    // The order carries meaning: a scene sequencer's step refers to an event by its position here,
    // so sorting or removing entries would pair steps with other events.
    QList<Event> events {};
    Iterations iterations {};
    bool relative = false;
    std::optional<bool> zzDbgTimerIsActive {};
    std::optional<qint64> zzDbgTimerRemainingTime {};

    static constexpr std::string_view recordName = "Eventing";
    static auto fields()
    {
        using R = Eventing;
        return std::tuple {
            defaulted("eventingIterationsMaxReached", &R::eventingIterationsMaxReached),
            defaulted("events", &R::events),
            defaulted("iterations", &R::iterations),
            defaulted("relative", &R::relative),
            nullable("zz_dbg_timer_isActive", &R::zzDbgTimerIsActive).named("zzDbgTimerIsActive"),
            nullable("zz_dbg_timer_remainingTime", &R::zzDbgTimerRemainingTime)
                .named("zzDbgTimerRemainingTime"),
        };
    }
};

} // namespace dto
