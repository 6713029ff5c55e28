/*
 * Fills an info tile with the texts and icon for missing scenes and, on request, a button that
 * starts the creation of one.
 */
#include "presentation/utils/om_widgets/info_tiles/no_scenes_info_tile.h"

#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/scenes_overview_tab.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_outline_button.h"

namespace ui {

namespace {

QWidget* addButton(bool show)
{
    // The null goes straight to the tile's constructor in the button's place.
    if (!show)
        return nullptr;
    auto* button = new OmOutlineButton(ContextExtensions::l10n().scene_overview_page_no_scenes_button());
    button->setObjectName(QStringLiteral("NoScenesTileAddButton"));
    // The button passes itself as the dialog's context, so it is captured by the handler set on
    // it. The handler cannot await, so the task is handed on to run by itself.
    button->setOnPressed([button] {
        foundation::fireAndForget(
            ScenesOverviewTab::showCreateSceneDialog(button), QStringLiteral("create scene"));
    });
    return button;
}

} // namespace

NoScenesInfoTile::NoScenesInfoTile(bool showCreateButton, QWidget* parent)
    : OmInfoTile(ContextExtensions::l10n().scene_overview_page_no_scenes_title(),
        ContextExtensions::l10n().scene_overview_page_no_scenes_text(), AppIcons::sceneIconDefaultIcon,
        addButton(showCreateButton), false, parent)
{
    setObjectName(QStringLiteral("NoScenesTile"));
}

} // namespace ui
