#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller.h"

#include <QList>
#include <QString>

namespace dto {

// Answer of GET "rest/devices/scenes/scenecallers?showChildren": the callers, and every caller's own
// object by its path, kept so that the answer writes back unchanged.
struct SceneCallerList
{
    qint64 moduleCount = 0;
    QList<SceneCaller> callers {};
    foundation::OrderedMap<QString, SceneCaller> sceneCallers {};

    static constexpr std::string_view recordName = "SceneCallerList";
    static auto fields()
    {
        return std::tuple {
            required("callerCount", &SceneCallerList::moduleCount).named("moduleCount"),
            defaulted("callers", &SceneCallerList::callers),
            defaulted("rest/devices/scenes/scenecallers", &SceneCallerList::sceneCallers)
                .named("sceneCallers"),
        };
    }
};

} // namespace dto
