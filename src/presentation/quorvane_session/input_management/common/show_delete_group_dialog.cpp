/*
 * Asks for confirmation and deletes the groups through the shared management cubit. Confirming
 * starts a coroutine that awaits the deletion and then reads the cubit's state to report a
 * failure, while the outer coroutine waits for the dialog's answer.
 */
#include "presentation/quorvane_session/input_management/common/show_delete_group_dialog.h"

#include "application/light_management/group_management/group_management_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QPointer>

namespace ui {
namespace {

// Everything is passed by value, so the coroutine's frame keeps the cubit and the groups alive
// after the callback that started it is gone.
QCoro::Task<> deleteAndReport(QPointer<QWidget> context,
    std::shared_ptr<app::GroupManagementCubit> management, QList<domain::Group> groups)
{
    co_await management->deleteGroups(std::move(groups));
    // The context widget may have been destroyed during the deletion; then the failure is not
    // shown.
    if (context)
        showGroupUpdateFailure(context, management->state());
}

} // namespace

QCoro::Task<std::optional<bool>> showDeleteGroupDialog(QWidget* context, QList<domain::Group> groups)
{
    const auto management = HolderProvider::read<app::GroupManagementCubit>(*context);
    const auto& texts = ContextExtensions::l10n(context);
    const int count = static_cast<int>(groups.size());
    // The texts are resolved here and captured as strings, so the builder holds no reference to
    // the localizations.
    std::function<QWidget*()> builder
        = [title = texts.delete_group_dialog_title(count), text = texts.delete_group_dialog_text(count)] {
              auto* dialog = new OmConfirmationDialog(title, text);
              dialog->setObjectName(QStringLiteral("DeleteGroupDialog"));
              return dialog;
          };
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = [context = QPointer<QWidget>(context), management, groups] {
        return deleteAndReport(context, management, groups);
    };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("delete group");
    auto asking = showOmDialog<bool>(context, std::move(builder), std::move(options), std::move(callbacks));
    const std::optional<bool> confirmed = co_await std::move(asking);
    // A refusal and a dismissal both end as none, so callers never receive false.
    if (confirmed && *confirmed)
        co_return true;
    co_return std::nullopt;
}

} // namespace ui
