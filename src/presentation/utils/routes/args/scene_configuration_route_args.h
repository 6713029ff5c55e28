#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"
#include "presentation/utils/routes/page_route_info.h"

#include <memory>
#include <optional>

namespace app {
class SceneConfigurationCubit;
}

namespace ui {

// The groups of a scene to configure, the scene, and the configuration holder of the details page that
// opened the configuration.
class SceneConfigurationRouteArgs : public RouteArgs
{
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    SceneConfigurationRouteArgs(Groups currentGroups, domain::LightScene scene,
        std::shared_ptr<app::SceneConfigurationCubit> sceneUpdateParametersCubit,
        std::optional<QString> key = std::nullopt);

    const Groups& currentGroups() const { return m_currentGroups; }
    const domain::LightScene& scene() const { return m_scene; }
    const std::shared_ptr<app::SceneConfigurationCubit>& sceneUpdateParametersCubit() const
    {
        return m_sceneUpdateParametersCubit;
    }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    Groups m_currentGroups;
    domain::LightScene m_scene;
    std::shared_ptr<app::SceneConfigurationCubit> m_sceneUpdateParametersCubit;
    std::optional<QString> m_key;
};

} // namespace ui
