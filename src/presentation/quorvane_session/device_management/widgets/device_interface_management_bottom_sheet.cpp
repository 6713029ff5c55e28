/*
 * Builds the sheet's single delete action and runs the deletion behind it. A press starts a
 * coroutine that asks through a dialog, waits for the answer and clears the shared selection only
 * when that answer is true. The page is held weakly and the selection by shared ownership, because
 * both are used long after the constructor has returned.
 */
#include "presentation/quorvane_session/device_management/widgets/device_interface_management_bottom_sheet.h"

#include "application/light_management/selection_cubits/selected_device_interfaces_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/dialogs/show_delete_device_interface_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>

namespace ui {

DeviceInterfaceManagementBottomSheet::DeviceInterfaceManagementBottomSheet(
    QWidget* page, std::shared_ptr<app::SelectedDeviceInterfacesCubit> selection, QWidget* parent)
    : OmBottomSheetForMenu(
        { deleteAction(page, std::move(selection)) }, ContextExtensions::l10n(page), {}, page, parent)
{
    setObjectName(QStringLiteral("DeviceInterfaceManagementBottomSheet"));
}

// Static because it runs while the arguments of the base constructor are made, before this
// object's own part exists.
QWidget* DeviceInterfaceManagementBottomSheet::deleteAction(
    QWidget* page, std::shared_ptr<app::SelectedDeviceInterfacesCubit> selection)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new OmAppIcon(AppIcons::deleteBin, OmResponsive::bottomSheetIconSize());
    icon->setObjectName(QStringLiteral("DeleteButtonIcon"));
    row->addWidget(icon);
    row->addWidget(HSpace::sm());
    auto* text
        = new OmLabel(ContextExtensions::l10n(page).simple_text_constant_delete(), OmTextExtension::bodyText);
    text->setObjectName(QStringLiteral("DeleteButtonText"));
    row->addWidget(text);
    QPointer<QWidget> guarded(page);
    // The handler keeps its own guard and shared pointer, and deleteSelected takes both by value,
    // so the coroutine's frame doesn't depend on the button or its handler while the dialog is
    // open.
    auto* action = new OmInkWell(content, [guarded, selection] {
        foundation::fireAndForget(deleteSelected(guarded, selection), QStringLiteral("Deleting DALI lines"));
    });
    action->setObjectName(QStringLiteral("OmDialogConfirm"));
    return action;
}

QCoro::Task<> DeviceInterfaceManagementBottomSheet::deleteSelected(
    QPointer<QWidget> page, std::shared_ptr<app::SelectedDeviceInterfacesCubit> selection)
{
    // The page may be gone by the time of the press; the guard is then null and nothing is asked.
    if (!page)
        co_return;
    // The selection is read at the press, so the dialog gets the lines selected then, not those
    // from when the sheet was built.
    auto asking = showDeleteDeviceInterfaceDialog(page, selection->selection());
    const std::optional<bool> deleted = co_await std::move(asking);
    // An answer without a value counts as no and leaves the selection as it was.
    if (deleted.value_or(false))
        selection->clearSelection();
}

} // namespace ui
