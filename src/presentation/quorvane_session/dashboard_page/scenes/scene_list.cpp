#include "presentation/quorvane_session/dashboard_page/scenes/scene_list.h"

#include "presentation/quorvane_session/dashboard_page/scenes/scene_tile.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {

SceneList::SceneList(QList<app::SceneState> states, bool isLoading,
    std::optional<domain::LightScene> lastTriggered, OnTap onTap, QWidget* parent)
    : QWidget(parent)
    , m_states(std::move(states))
    , m_loading(isLoading)
    , m_lastTriggered(std::move(lastTriggered))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("SceneList"));
    std::sort(m_states.begin(), m_states.end(),
        [](const app::SceneState& a, const app::SceneState& b) { return a.compareTo(b) < 0; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    OmGridView::Options options;
    options.aspectRatio = 1.0;
    options.key = QStringLiteral("DashboardSceneGrid");
    // Below a large installation's groups the scenes are mostly out of sight.
    options.buildWhenSeen = true;
    // Placed anew while the dashboard is hidden, the grid stands at its old place for the first steps of the
    // next show: only a painted cell is surely in sight. The list's parent tells whether the page is in
    // sight.
    options.buildAfterPaint = true;
    m_grid = OmGridView::builder(
        this, [this](int index) { return tile(index); }, static_cast<int>(m_states.size()),
        OmResponsive::sceneTileHeight(), options);
    const int columns = OmResponsive::columnsInARow(OmResponsive::getCurrentWidth(this));
    m_grid->setMinimumWidth(static_cast<int>(OmResponsive::minColumnWidth()));
    m_grid->setMaximumWidth(static_cast<int>(OmResponsive::maxColumnWidth() * std::max(columns, 1)));
    layout->addWidget(m_grid);
}

void SceneList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid->relayout(OmResponsive::getCurrentWidth(this));
}

QWidget* SceneList::tile(int index)
{
    const app::SceneState& state = m_states[index];
    const bool last = m_lastTriggered && m_lastTriggered->id() == state.scene.id();
    auto* tile
        = new dashboard::SceneTile(state, last, m_loading, [this, scene = state.scene] { m_onTap(scene); });
    tile->setObjectName(QStringLiteral("DashboardSceneTile_%1").arg(index));
    return tile;
}

} // namespace ui
