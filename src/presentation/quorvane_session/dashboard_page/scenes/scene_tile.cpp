/*
 * Builds one scene's tile from the state given to the constructor, wrapping it from the inside
 * out: the icon and texts from content() go into a shimmer, that into a tile, and that into an ink
 * well which carries the tap. The class has no way to take a new state, so a changed scene needs a
 * new SceneTile.
 */
#include "presentation/quorvane_session/dashboard_page/scenes/scene_tile.h"

#include "application/light_management/scene_management/scene_icon.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_free_text.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/scene_icon_app_icon.h"

#include <QVBoxLayout>

namespace ui::dashboard {

SceneTile::SceneTile(const app::SceneState& state, bool isLastTriggered, bool isLoading,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_lastTriggered(isLastTriggered)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Either reason is enough: with isLoading false, a scene whose own state says isUpdating still
    // shimmers.
    auto* shimmer = new OmShimmer(content(state), isLoading || state.isUpdating);
    auto* tile = new OmTile(shimmer, isLastTriggered, false);
    layout->addWidget(new OmInkWell(tile, std::move(onTap)));
}

QWidget* SceneTile::content(const app::SceneState& state)
{
    const auto& texts = ContextExtensions::l10n();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    const AppIcons icon = SceneIconAppIcon::appIcon(app::SceneIcon::fromTag(state.scene.iconTag()));
    auto* symbol = new OmAppIcon(icon, 25);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* name = new OmFreeText(state.scene.name().text(), OmTextExtension::tileTitleText);
    name->setObjectName(QStringLiteral("SceneTileName"));
    column->addWidget(name, 0, Qt::AlignHCenter);
    // The label is added for a non-default scene too, only with empty text, so a search for its
    // object name finds it either way.
    auto* mark = new OmLabel(state.scene.isDefault() ? texts.simple_text_constant_default() : QString(),
        OmTextExtension::tileHintText);
    mark->setObjectName(QStringLiteral("SceneTileDefault"));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace ui::dashboard
