#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class OmAssignTile;

// A candidate output (a group or, without a group, a scene) in an assignment tile framed in the primary
// colour while selected. A disabled tile is dimmed and ignores taps.
class OmSelectOutputTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmSelectOutputTile(std::optional<domain::Group> group, std::optional<domain::LightScene> scene,
        Callback onTap, bool disabled, bool isSelected, const QString& key, QWidget* parent = nullptr);

    OmAssignTile* tile() const { return m_tile; }

    // The number of distinct groups a scene sets functions for.
    static qsizetype groupCountOf(const domain::LightScene& scene);

private:
    OmAssignTile* m_tile = nullptr;
};

} // namespace ui
