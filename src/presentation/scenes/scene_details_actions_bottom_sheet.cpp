/*
 * Builds a menu sheet with one button, which runs the configure callback, and passes the cancel
 * callback to the base class.
 */
#include "presentation/scenes/scene_details_actions_bottom_sheet.h"

#include "l10n/app_localizations.h"
#include "presentation/scenes/bottom_sheet_button.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

namespace ui {

SceneDetailsActionsBottomSheet::SceneDetailsActionsBottomSheet(
    std::function<void()> onConfigure, std::function<void()> onCancel, QWidget* context, QWidget* parent)
    : OmBottomSheetForMenu(entries(std::move(onConfigure), context), ContextExtensions::l10n(context),
        std::move(onCancel), context, parent)
{
    setObjectName(QStringLiteral("SceneDetailsActionsBottomSheet"));
}

// Static because its result is an argument of the base constructor, which runs before this object
// exists.
QList<QWidget*> SceneDetailsActionsBottomSheet::entries(std::function<void()> onConfigure, QWidget* context)
{
    auto* configure = new BottomSheetButton(ContextExtensions::l10n(context).scene_detail_configure_scene(),
        AppIcons::sceneEdit, std::move(onConfigure));
    configure->setObjectName(QStringLiteral("SceneDetailsConfigureButton"));
    // A phone gets 16 units of space above the button. A null context counts as not a phone.
    if (context && OmResponsive::isPhone(context))
        return { new VSpace(16), configure };
    return { configure };
}

} // namespace ui
