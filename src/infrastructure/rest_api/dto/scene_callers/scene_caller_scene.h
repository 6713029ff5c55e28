/*
 * Field table for one scene reference: id, name and url must all be present and non-null, although
 * the caller's "scenes" list itself may be absent.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// A scene that a switch caller calls.
struct SceneCallerScene
{
    QString id {};
    QString name {};
    QString url {};

    static constexpr std::string_view recordName = "SceneCallerScene";
    static auto fields()
    {
        return std::tuple {
            required("id", &SceneCallerScene::id),
            required("name", &SceneCallerScene::name),
            required("url", &SceneCallerScene::url),
        };
    }
};

} // namespace dto
