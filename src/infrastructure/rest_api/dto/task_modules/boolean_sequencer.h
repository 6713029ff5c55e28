/*
 * Models a task module that steps a boolean value through a sequence. Its table is built like that
 * of AutomaticLightControl, with the fields of this kind between the shared leading and trailing
 * ones. The scenes go through the same codec template, but with BooleanSequencerSceneMemory as the
 * scene memory.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/boolean_sequencer_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/sequence.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// Switches a value between true and false along its steps under its eventing.
struct BooleanSequencer
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::booleansequencer;
    bool isLinkable = false;
    bool currentValue = false;
    qint64 sceneCount = 0;
    // Required, while the sequence list is defaulted, so a count above 0 can stand beside an empty
    // list.
    qint64 sequenceCount = 0;
    QList<TaskModuleScene> scenes {};
    QList<Sequence> sequence {};
    // Defaults to 0 even when sequence is empty, so compare it with sequence.size() before using
    // it as an index.
    qint64 sequenceCurrentIndex = 0;
    QString url {};
    // Defaulted here, whereas AutomaticLightControl requires its general parameters; an answer
    // without them gives a default-built object.
    BooleanSequencerGeneralParameters generalParameters {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    static constexpr std::string_view recordName = "TaskModule.booleansequencer";
    static auto fields()
    {
        using R = BooleanSequencer;
        // The order of the three parts sets the order of the table; the shared parts reach their
        // members through R, so active, id, name, type, the outputs and the links must exist here
        // under the expected names.
        return std::tuple_cat(taskModuleLeadingFields<R>(),
            std::tuple {
                required("isLinkable", &R::isLinkable),
                required("currentValue", &R::currentValue),
                required("sceneCount", &R::sceneCount),
                required("sequenceCount", &R::sequenceCount),
                defaulted("scenes", &R::scenes).codec<TaskModuleScenesCodec<BooleanSequencerSceneMemory>>(),
                defaulted("sequence", &R::sequence),
                defaulted("sequenceCurrentIndex", &R::sequenceCurrentIndex),
                defaulted("url", &R::url),
                defaulted("generalParameters", &R::generalParameters),
            },
            taskModuleTrailingFields<R>());
    }
};

} // namespace dto
