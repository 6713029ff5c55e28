/*
 * Joins a schedule's events to their steps, in event order.
 */
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer.h"

namespace dto {

QList<std::pair<Event, SceneSequence>> SceneSequencer::eventsWithSteps() const
{
    const QList<Event>& events = generalParameters.eventing.events;
    QList<std::pair<Event, SceneSequence>> out;
    for (qsizetype position = 0; position < events.size(); ++position) {
        for (const SceneSequence& step : sceneSequence) {
            if (step.index == position) {
                out.append({ events[position], step });
                // The first step with a matching index wins, so duplicates add no second pair for
                // the same event.
                break;
            }
        }
    }
    return out;
}

} // namespace dto
