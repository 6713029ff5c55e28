#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/name_and_url.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// A module that switches at a set level with a hysteresis, calling one scene list on and one off.
struct ThresholdControl
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::thresholdcontrol;
    bool isLinkable = false;
    bool value = false;
    qint64 hysteresis = 0;
    qint64 setLevel = 0;
    QList<NameAndUrl> switchOffScenes {};
    QList<NameAndUrl> switchOnScenes {};
    qint64 sceneCount = 0;
    QList<TaskModuleScene> scenes {};
    QString url {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    static constexpr std::string_view recordName = "TaskModule.thresholdcontrol";
    static auto fields()
    {
        using R = ThresholdControl;
        return std::tuple_cat(taskModuleLeadingFields<R>(),
            std::tuple {
                required("isLinkable", &R::isLinkable),
                required("value", &R::value),
                required("hysteresis", &R::hysteresis),
                required("setLevel", &R::setLevel),
                required("switchOffScenes", &R::switchOffScenes),
                required("switchOnScenes", &R::switchOnScenes),
                required("sceneCount", &R::sceneCount),
                defaulted("scenes", &R::scenes).codec<TaskModuleScenesCodec<ThresholdControlSceneMemory>>(),
                defaulted("url", &R::url),
            },
            taskModuleTrailingFields<R>());
    }
};

} // namespace dto
