#pragma once

#include "domain/light_management/light_scene/light_scene.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace app {
struct GetGroupsState;
}

namespace ui {

class OmLabel;
class OmShimmer;
class OmTile;

// One scene of the scenes grid: icon, name, the groups it controls and the default mark.
class SceneTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    SceneTile(domain::LightScene scene, bool enabled, bool busy, bool selected, Callback onTap,
        Callback onLongPress, QWidget* parent = nullptr);

    // "No group" without known names, else "2 Groups: A, B".
    static QString groupText(const std::optional<QStringList>& names);
    // The names of the loaded groups the scene controls, by name and id; none while groups load.
    static std::optional<QStringList> groupNames(
        const domain::LightScene& scene, const app::GetGroupsState& groups);

    const domain::LightScene& scene() const { return m_scene; }
    OmShimmer* shimmer() const { return m_shimmer; }
    OmLabel* groupLabel() const { return m_groups; }
    OmTile* tile() const { return m_tile; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* content();
    void render(const app::GetGroupsState& groups);

    domain::LightScene m_scene;
    bool m_busy;
    bool m_watching = false;
    OmLabel* m_groups = nullptr;
    OmShimmer* m_shimmer = nullptr;
    OmTile* m_tile = nullptr;
};

} // namespace ui
