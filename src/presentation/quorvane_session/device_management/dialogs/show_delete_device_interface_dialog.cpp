/*
 * Asks for confirmation and then sends the given interfaces to the bloc with their in-use mark set
 * to false. The bloc and the texts are fetched from the context before the dialog opens, so
 * nothing after the wait touches the context.
 */
#include "presentation/quorvane_session/device_management/dialogs/show_delete_device_interface_dialog.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

namespace ui {
namespace {

// Contains no wait; co_return is what makes it a coroutine and gives it the task type onConfirm
// returns. It finishes once the event is added, so its end says nothing about whether the write
// succeeded.
QCoro::Task<> takeOutOfUse(std::shared_ptr<app::DeviceInterfaceManagementBloc> management,
    foundation::OrderedSet<domain::DeviceInterface> interfaces)
{
    management->add(app::MarkAsInUse { std::move(interfaces), false });
    co_return;
}

} // namespace

QCoro::Task<std::optional<bool>> showDeleteDeviceInterfaceDialog(
    QWidget* context, foundation::OrderedSet<domain::DeviceInterface> interfaces)
{
    const auto management = HolderProvider::read<app::DeviceInterfaceManagementBloc>(*context);
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(context);
    const int count = static_cast<int>(interfaces.size());
    std::function<QWidget*()> builder
        = [title = texts.delete_device_interface_dialog_title(count),
              text = texts.delete_device_interface_dialog_text(count) + QStringLiteral("\n\n")
                  + texts.device_assignment_delete_configuration_hint()] {
              auto* dialog = new OmConfirmationDialog(title, text);
              dialog->setObjectName(QStringLiteral("DeleteDeviceInterfaceDialog"));
              return dialog;
          };
    OmDialogCallbacks<bool> callbacks;
    // The set is captured by copy and copied again for the call, so the callback keeps its own set
    // intact.
    callbacks.onConfirm = [management, interfaces] { return takeOutOfUse(management, interfaces); };
    auto asking = showOmDialog<bool>(context, std::move(builder), {}, std::move(callbacks));
    const std::optional<bool> confirmed = co_await std::move(asking);
    // A false answer and a dismissed dialog both become none, so callers see either true or no
    // value.
    if (confirmed && *confirmed)
        co_return true;
    co_return std::nullopt;
}

} // namespace ui
