#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/dim_to_level.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/output_scene.h"
#include "infrastructure/rest_api/dto/task_modules/process_input.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"
#include "infrastructure/rest_api/dto/task_modules/touch_dim_enums.h"
#include "infrastructure/rest_api/dto/task_modules/value.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// The keys of both push-button dimming modules, the colour one after its colour mode.
template <typename R> auto touchDimFields()
{
    return std::tuple_cat(taskModuleLeadingFields<R>(),
        std::tuple {
            defaulted("dimMode", &R::dimMode),
            defaulted("url", &R::url),
            defaulted("dimSpeed", &R::dimSpeed),
            defaulted("dimStep", &R::dimStep),
            defaulted("outputScenes", &R::outputScenes),
            defaulted("dimToLevel", &R::dimToLevel),
            defaulted("doubleClickAction", &R::doubleClickAction),
            defaulted("switchMode", &R::switchMode),
            nullable("input", &R::input).whenSet(),
        },
        taskModuleTrailingFields<R>(), std::tuple { defaulted("isLinkable", &R::isLinkable) });
}

// Push-button dimming: a switch (the input) dims and switches the output groups.
struct TouchDim
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::touchdim;
    DimMode dimMode = DimMode::dimNone;
    QString url {};
    MinMaxValue dimSpeed {};
    MinMaxValue dimStep {};
    QList<OutputScene> outputScenes {};
    DimToLevel dimToLevel {};
    DoubleClickAction doubleClickAction = DoubleClickAction::doNothing;
    SwitchMode switchMode = SwitchMode::switchBoth;
    std::optional<QString> input {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};
    bool isLinkable = false;

    std::optional<QString> inputSwitchId() const { return processInput(input, switchInputPrefix); }

    static constexpr std::string_view recordName = "TaskModule.touchdim";
    static auto fields() { return touchDimFields<TouchDim>(); }
};

} // namespace dto
