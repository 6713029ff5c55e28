#pragma once

#include "domain/light_management/schedule/schedule.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer_update_dto.h"
#include "infrastructure/rest_api/dto/task_modules/scheduled_event.h"

#include <QList>

namespace infra {

// A schedule as the controller stores it: a scene sequencer with one event per weekday and time, each
// calling the scene of the step at its position.
class ScheduleCodec
{
public:
    struct Read
    {
        domain::Schedule schedule;
        // The events that are no time of ours, with the scenes they call, to be written back unchanged.
        QList<dto::ScheduledEvent> unreadable;
    };

    // Entries that fire at the same time (sun events also with the same offset) and call the same scene
    // become one entry over all their weekdays. An event without a step is dropped; one that is neither a
    // time nor a sun event, has a time that is no number or a day of the week other than "*" or 1 to 7, is
    // logged and kept aside.
    static Read read(const dto::SceneSequencer& module);

    // One event per entry and weekday in schedule order, with the kept events among them.
    static dto::SceneSequencerUpdateDto updateRecord(
        const domain::Schedule& schedule, const QList<dto::ScheduledEvent>& unreadable);
};

} // namespace infra
