/*
 * Lays out a fixed set of scenes as a grid of tiles that follows the width; changed scenes need a
 * new list.
 */
#pragma once

#include "application/light_management/scene_management/scene_state.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

class OmGridView;

// The dashboard's scenes by name as tiles; a tap applies the scene.
class SceneList : public QWidget
{
    Q_OBJECT

public:
    using OnTap = std::function<void(const domain::LightScene& scene)>;

    SceneList(QList<app::SceneState> states, bool isLoading, std::optional<domain::LightScene> lastTriggered,
        OnTap onTap, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* tile(int index);

    // Sorted once in the constructor. Tiles are built later by index into this list, so its order
    // must stay as it is.
    QList<app::SceneState> m_states;
    bool m_loading;
    std::optional<domain::LightScene> m_lastTriggered;
    OnTap m_onTap;
    OmGridView* m_grid;
};

} // namespace ui
