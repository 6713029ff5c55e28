/*
 * Lets the user pick one scene from a sheet at the bottom of the page. open() creates the cubit,
 * pushes the sheet and waits for its route to close. A tapped tile closes the route with the
 * scene's id, which open() turns back into a scene from the cubit's list.
 */
#include "presentation/scenes/schedules/event_scene_sheet.h"

#include "application/light_management/schedule_management/event_scenes_selection_cubit.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/centered_wrap.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QVBoxLayout>

namespace ui {

EventSceneSheet::EventSceneSheet(std::shared_ptr<app::EventScenesSelectionCubit> scenes, QWidget* parent)
    : QWidget(parent)
    , m_scenes(std::move(scenes))
{
    setObjectName(QStringLiteral("EventSceneSheet"));
    auto* tab = new OmTab(std::nullopt, ContextExtensions::l10n(this).simple_text_constant_scenes(2));
    tab->setObjectName(QStringLiteral("EventSceneSheetTab"));
    auto* content = new QWidget;
    m_layout = new QVBoxLayout(content);
    const int padding = static_cast<int>(12 * Insets::scale());
    m_layout->setContentsMargins(padding, padding, padding, padding);
    // The stretch comes first and render() inserts the tiles above it at index 0, so they stay at
    // the top.
    m_layout->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CenteredTabBar({ tab }));
    column->addWidget(new OmPlainScrollArea(content), 1);
    // Draws the current state directly, so the tiles do not have to wait for the stream to deliver
    // one.
    render(m_scenes->state());
    m_subscription
        = m_scenes->stream().listen([this](const app::EventScenesSelectionState& state) { render(state); });
}

QCoro::Task<std::optional<domain::LightScene>> EventSceneSheet::open(
    QWidget* context, std::optional<domain::LightScene> selected)
{
    auto scenes = RegistryProvider::of(*context).getWith<app::EventScenesSelectionCubit>(std::move(selected));
    auto* sheet = new EventSceneSheet(scenes);
    const QSizeF window = OmResponsive::screenSize(context);
    // The panel is given 60 percent of the window height, for example 600 for a window 1000 high.
    auto* panel = new OmBottomSheet(sheet, nullptr, window.height() * 0.6);
    OmOverlayRoute* route = OmOverlayLayer::of(context)->push(panel, OmOverlayRoute::Edge::bottom);
    // Holds the id passed to pop() by a tile, or nothing when the sheet was closed otherwise. From
    // here on only locals are used, because the context and the sheet may be gone.
    const std::optional<QVariant> chosen = co_await route->waitClosed();
    std::optional<domain::LightScene> scene;
    // The id is looked up in the list as it stands now, so a scene that has left it meanwhile
    // gives no result. This has to happen before the cubit is closed.
    for (const domain::LightScene& available : scenes->state().availableScenes) {
        if (chosen && available.id() == chosen->toString())
            scene = available;
    }
    scenes->close();
    co_return scene;
}

void EventSceneSheet::render(const app::EventScenesSelectionState& state)
{
    const QSizeF window = OmResponsive::screenSize(this);
    // Two columns on a phone, three elsewhere. If the padding were 40, a phone 400 wide would get
    // tiles of 180 and a window 1000 wide tiles of 320.
    const double width = (window.width() - Sizes::wrapPadding()) / (OmResponsive::isPhone(window) ? 2 : 3);
    QList<QWidget*> tiles;
    int index = 0;
    for (const domain::LightScene& scene : state.availableScenes) {
        // The id is copied into the handler, as the reference to the scene ends with the loop.
        auto* tile = new OmSelectOutputTile(
            std::nullopt, scene, [this, id = scene.id()] { OmOverlayLayer::pop(this, QVariant(id)); }, false,
            state.isSceneSelected(scene), QStringLiteral("EventSceneTile_%1").arg(index++));
        tile->setFixedHeight(static_cast<int>(OmResponsive::scenesOutputSelectionHeight()));
        tiles.append(tile);
    }
    auto* wrap = new CenteredWrap(tiles, width, 8 * Insets::scale());
    // Deferred deletion lets a tap handler of an old tile finish first.
    if (m_body)
        m_body->deleteLater();
    m_body = wrap;
    m_layout->insertWidget(0, wrap);
}

} // namespace ui
