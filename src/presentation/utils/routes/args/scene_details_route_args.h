#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "presentation/utils/routes/page_route_info.h"

#include <optional>

namespace ui {

// The scene whose details the page shows.
class SceneDetailsRouteArgs : public RouteArgs
{
public:
    explicit SceneDetailsRouteArgs(domain::LightScene scene, std::optional<QString> key = std::nullopt);

    const domain::LightScene& scene() const { return m_scene; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    domain::LightScene m_scene;
    std::optional<QString> m_key;
};

} // namespace ui
