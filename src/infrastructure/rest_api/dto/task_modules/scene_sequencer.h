/*
 * Holds a scene schedule in two lists that belong together: the events inside generalParameters
 * and the steps in sceneSequence. eventsWithSteps() joins them by comparing a step's index with an
 * event's position. fields() places the keys of this kind between the shared leading and trailing
 * ones.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/scene_call_category.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequence.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace dto {

// A time schedule: at each event of its eventing the controller calls the scene of the matching step.
struct SceneSequencer
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::scenesequencer;
    bool isLinkable = false;
    std::optional<QString> input {};
    // Required and stored as sent. eventsWithSteps() does not use it and goes by the lists
    // themselves.
    qint64 sceneSequenceCount = 0;
    bool callSceneOnStart = false;
    bool ignoreSelfSceneCall = false;
    QList<SceneCallCategory> sceneCallCategories {};
    // Required here, and its eventing is required as well, so a schedule cannot fall back to a
    // default one as the colour and boolean sequencers can.
    SceneSequencerGeneralParameters generalParameters {};
    qint64 sceneCount = 0;
    // A missing index reads as 0, the same as the first position, whereas ColorSequencer starts
    // its index at -1.
    qint64 sceneSequenceCurrentIndex = 0;
    // The steps may come in any order because they are matched by index: with three events and
    // steps of index 2 and 0, the first and third events get a step and the second is left out.
    // Without this key the list is empty and no event has a step.
    QList<SceneSequence> sceneSequence {};
    QList<TaskModuleScene> scenes {};
    QString url {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    // Each event with the step whose index is the event's position; events without a step are left out.
    QList<std::pair<Event, SceneSequence>> eventsWithSteps() const;

    static constexpr std::string_view recordName = "TaskModule.scenesequencer";
    static auto fields()
    {
        using R = SceneSequencer;
        return std::tuple_cat(taskModuleLeadingFields<R>(),
            std::tuple {
                required("isLinkable", &R::isLinkable),
                nullable("input", &R::input),
                required("sceneSequenceCount", &R::sceneSequenceCount),
                required("callSceneOnStart", &R::callSceneOnStart),
                required("ignoreSelfSceneCall", &R::ignoreSelfSceneCall),
                required("sceneCallCategories", &R::sceneCallCategories),
                required("generalParameters", &R::generalParameters),
                required("sceneCount", &R::sceneCount),
                defaulted("sceneSequenceCurrentIndex", &R::sceneSequenceCurrentIndex),
                defaulted("sceneSequence", &R::sceneSequence),
                defaulted("scenes", &R::scenes).codec<TaskModuleScenesCodec<SceneSequencerSceneMemory>>(),
                defaulted("url", &R::url),
            },
            taskModuleTrailingFields<R>());
    }
};

} // namespace dto
