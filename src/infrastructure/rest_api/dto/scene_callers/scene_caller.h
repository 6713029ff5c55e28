#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller_device.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller_scene.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller_type.h"

#include <QList>
#include <QString>

#include <array>
#include <variant>

namespace dto {

// A sensor, app or unknown caller: only the fields every caller has.
struct PlainSceneCaller
{
    bool active = false;
    QString id {};
    QString name {};
    SceneCallerType type = SceneCallerType::unknownType;
    QString url {};

    static constexpr std::string_view recordName = "SceneCaller";
    static auto fields()
    {
        return std::tuple {
            required("active", &PlainSceneCaller::active),
            required("id", &PlainSceneCaller::id),
            required("name", &PlainSceneCaller::name),
            defaulted("type", &PlainSceneCaller::type),
            defaulted("url", &PlainSceneCaller::url),
        };
    }
};

// A caller triggered by push-buttons, with its devices and the scenes it calls. Read singly, any
// caller object becomes one of these; `type` then tells its real kind.
struct SwitchCaller
{
    bool active = false;
    QString id {};
    QString name {};
    SceneCallerType type = SceneCallerType::unknownType;
    QString url {};
    QList<SceneCallerDevice> devices {};
    QList<SceneCallerScene> scenes {};

    static constexpr std::string_view recordName = "SceneCaller.switchcaller";
    static auto fields()
    {
        return std::tuple {
            required("active", &SwitchCaller::active),
            required("id", &SwitchCaller::id),
            required("name", &SwitchCaller::name),
            defaulted("type", &SwitchCaller::type),
            defaulted("url", &SwitchCaller::url),
            defaulted("devices", &SwitchCaller::devices),
            defaulted("scenes", &SwitchCaller::scenes),
        };
    }
};

// "type": "switchcaller" picks the switch caller; anything else reads as the plain caller, whose own
// "type" field then accepts only the known kinds.
using SceneCaller = std::variant<PlainSceneCaller, SwitchCaller>;

} // namespace dto

template <> struct dto::UnionTable<dto::SceneCaller>
{
    static constexpr std::string_view name = "SceneCaller";
    static constexpr std::string_view key = "type";
    static constexpr bool hasFallback = true;
    static constexpr std::array<std::string_view, 2> tags { "plain", "switchcaller" };
};
