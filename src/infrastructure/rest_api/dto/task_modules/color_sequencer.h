/*
 * Holds the state of a colour sequencer: its schedule in generalParameters, its steps in
 * colorSequence and the scenes that touch it. The keys specific to this kind have defaults, so a
 * sparse answer still gives a usable object. fields() joins them with the keys shared among task
 * modules, which come from two helpers.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/color_sequence.h"
#include "infrastructure/rest_api/dto/task_modules/color_sequencer_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// Steps the colour of its outputs through a sequence under its eventing (the HCL curves).
struct ColorSequencer
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::colorsequencer;
    QString url {};
    bool operateWithoutOutputs = false;
    // Both numbers start at -1, which is no possible count or list position, so a value that was
    // not sent stays distinct from 0. The count is not computed from colorSequence.
    qint64 colorSequenceCount = -1;
    qint64 colorSequenceCurrentIndex = -1;
    QList<ColorSequence> colorSequence {};
    ColorSequencerGeneralParameters generalParameters {};
    bool isLinkable = false;
    QList<TaskModuleScene> scenes {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    static constexpr std::string_view recordName = "TaskModule.colorsequencer";
    static auto fields()
    {
        using R = ColorSequencer;
        // The result keeps this order: shared leading fields, own fields, shared trailing fields.
        // Members not named here, such as active and links, are left to the helpers. The scenes
        // codec takes this kind's own memory type, because TaskModuleScene is used by several
        // kinds.
        return std::tuple_cat(taskModuleLeadingFields<R>(),
            std::tuple {
                defaulted("url", &R::url),
                defaulted("operateWithoutOutputs", &R::operateWithoutOutputs),
                defaulted("colorSequenceCount", &R::colorSequenceCount),
                defaulted("colorSequenceCurrentIndex", &R::colorSequenceCurrentIndex),
                defaulted("colorSequence", &R::colorSequence),
                defaulted("generalParameters", &R::generalParameters),
                defaulted("isLinkable", &R::isLinkable),
                defaulted("scenes", &R::scenes).codec<TaskModuleScenesCodec<ColorSequencerSceneMemory>>(),
            },
            taskModuleTrailingFields<R>());
    }
};

} // namespace dto
