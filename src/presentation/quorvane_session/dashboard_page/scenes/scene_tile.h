#pragma once

#include "application/light_management/scene_management/scene_state.h"

#include <QWidget>

#include <functional>

namespace ui::dashboard {

// A scene on the dashboard, applied with one tap: its icon and name, "Default" for a default scene, marked
// while it is the scene the controller applied last, shimmering while it loads.
class SceneTile : public QWidget
{
    Q_OBJECT

public:
    SceneTile(const app::SceneState& state, bool isLastTriggered, bool isLoading, std::function<void()> onTap,
        QWidget* parent = nullptr);

    bool isLastTriggered() const { return m_lastTriggered; }

private:
    static QWidget* content(const app::SceneState& state);

    bool m_lastTriggered;
};

} // namespace ui::dashboard
