/*
 * Builds a schedule update from two parallel lists, rejecting unequal lengths before anything is
 * filled.
 */
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer_update_dto.h"

#include <stdexcept>

namespace dto {

SceneSequencerUpdateDto SceneSequencerUpdateDto::create(
    const QList<Event>& events, const QStringList& scenePaths)
{
    if (events.size() != scenePaths.size())
        throw std::invalid_argument("A schedule needs one scene path per event");
    SceneSequencerUpdateDto update;
    update.generalParameters.eventing.events = events;
    // Appending keeps the order, so the path at position 2 belongs to events[2].
    for (const QString& path : scenePaths)
        update.sceneSequence.append(UrlParam { .url = path });
    return update;
}

} // namespace dto
