/*
 * Ties a scene's identity to the memory of what it sets in the group. All four keys are required,
 * yet the entries inside the memory are optional, so a scene that sets nothing still has to carry
 * a sceneMemory object.
 */
#pragma once

#include "infrastructure/rest_api/dto/groups/group_information_scene_memory.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// A scene stored in a group, with what it sets there.
struct GroupInformationScene
{
    QString id {};
    QString name {};
    QString url {};
    GroupInformationSceneMemory sceneMemory {};

    static constexpr std::string_view recordName = "GroupInformationScene";
    static auto fields()
    {
        return std::tuple {
            required("id", &GroupInformationScene::id),
            required("name", &GroupInformationScene::name),
            required("url", &GroupInformationScene::url),
            required("sceneMemory", &GroupInformationScene::sceneMemory),
        };
    }
};

} // namespace dto
