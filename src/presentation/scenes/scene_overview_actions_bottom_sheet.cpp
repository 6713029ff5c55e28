/*
 * Builds the menu sheet for the selected scenes: three buttons with gaps between them, handed to
 * the base class together with the cancel callback. The sheet keeps no state of its own; each
 * button receives its callback by move.
 */
#include "presentation/scenes/scene_overview_actions_bottom_sheet.h"

#include "l10n/app_localizations.h"
#include "presentation/scenes/bottom_sheet_button.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

namespace ui {

// entries() runs while the base class is still being constructed, so it has to stay static and
// take what it needs as arguments.
SceneOverviewActionsBottomSheet::SceneOverviewActionsBottomSheet(Callback onDelete, Callback onSetDefault,
    Callback onApply, Callback onCancel, QWidget* context, QWidget* parent)
    : OmBottomSheetForMenu(entries(std::move(onDelete), std::move(onSetDefault), std::move(onApply), context),
        ContextExtensions::l10n(context), std::move(onCancel), context, parent)
{
    setObjectName(QStringLiteral("SceneOverviewActionsBottomSheet"));
}

QList<QWidget*> SceneOverviewActionsBottomSheet::entries(
    Callback onDelete, Callback onSetDefault, Callback onApply, QWidget* context)
{
    const auto& texts = ContextExtensions::l10n(context);
    auto* remove = new BottomSheetButton(
        texts.simple_text_constant_delete(), AppIcons::deleteBin, std::move(onDelete));
    remove->setObjectName(QStringLiteral("BottomSheetKeys.delete"));
    auto* makeDefault = new BottomSheetButton(
        texts.scene_overview_page_modal_default(), AppIcons::sceneDefault, std::move(onSetDefault));
    makeDefault->setObjectName(QStringLiteral("BottomSheetKeys.setDefault"));
    auto* apply = new BottomSheetButton(
        texts.scene_overview_page_modal_apply(), AppIcons::scenePlay, std::move(onApply));
    apply->setObjectName(QStringLiteral("BottomSheetKeys.apply"));
    // Without a context the layout counts as not being a phone, and the gap below becomes 0 wide.
    const bool phone = context && OmResponsive::isPhone(context);
    // Called once per gap, because a widget can hold only one place in a layout. Phones get a
    // vertical space of 16, other screens a horizontal one as wide as the page's left padding.
    const auto gap = [phone, context]() -> QWidget* {
        if (phone)
            return new VSpace(16);
        const double left = context ? OmResponsive::pageContainerPadding(context).left() : 0;
        return new HSpace(left);
    };
    return { remove, gap(), makeDefault, gap(), apply };
}

} // namespace ui
