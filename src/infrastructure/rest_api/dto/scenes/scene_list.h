/*
 * Field table of an answer whose four fields are all defaulted, so an empty object still reads as
 * a list.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/scenes/last_scene.h"
#include "infrastructure/rest_api/dto/scenes/scene.h"

#include <QList>
#include <QString>

namespace dto {

// Answer of GET "rest/devices/scenes".
struct SceneList
{
    QList<Scene> scenes {};
    LastScene lastScene {};
    // Stays -1 when the key is absent or null, which keeps an unreported count apart from 0; it is
    // not derived from scenes.
    qint64 sceneCount = -1;
    QList<QString> defaultScenes {}; // scene ids

    static constexpr std::string_view recordName = "SceneList";
    static auto fields()
    {
        return std::tuple {
            defaulted("scenes", &SceneList::scenes),
            defaulted("lastScene", &SceneList::lastScene),
            defaulted("sceneCount", &SceneList::sceneCount),
            defaulted("defaultScenesList", &SceneList::defaultScenes).named("defaultScenes"),
        };
    }
};

} // namespace dto
