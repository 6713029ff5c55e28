/*
 * Lets the user edit a device's description in a text dialog and writes it through the input
 * management holder. show() fetches the holder and opens the dialog; the base class gets the
 * starting text, a check for the typed text and a write step. That step awaits the holder's update
 * and turns the state it is left in into the dialog's result.
 */
#include "presentation/quorvane_session/input_management/input_details_page/change_user_description_dialog.h"

#include "application/light_management/input_management/input_management_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/user_description_validity.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

namespace ui {
namespace {

// Sorts a text into three cases: too long gives a message and no saving, allowed gives no message
// and permits saving, and anything else blocks saving without a message.
TextEntryDialog::Check checkDescription(const QString& text)
{
    const UserDescriptionValidity validity = validateUserDescription(text);
    if (validity == UserDescriptionValidity::tooLong)
        return { ContextExtensions::l10n().simple_text_constant_error_name_too_long(), false };
    return { std::nullopt, validity == UserDescriptionValidity::allowed };
}

} // namespace

ChangeUserDescriptionDialog::ChangeUserDescriptionDialog(domain::PhysicalDeviceValue device,
    std::shared_ptr<app::InputManagementCubit> management, QWidget* parent)
    : TextEntryDialog(
        OmDialogFrame::titled(ContextExtensions::l10n().simple_text_constant_description(),
            ContextExtensions::l10n().change_user_description_dialog_text()),
        ContextExtensions::l10n().simple_text_constant_description(),
        device->userDescription().value_or(QString()), checkDescription,
        [management, device](QString text) { return store(management, device, std::move(text)); }, parent)
{
}

QCoro::Task<> ChangeUserDescriptionDialog::show(QWidget* context, domain::PhysicalDeviceValue device)
{
    ContextExtensions::pop(context);
    // The dialog gets the holder handed in as a shared pointer, so it does not look it up itself
    // and keeps it alive while it is open.
    auto management = HolderProvider::read<app::InputManagementCubit>(*context);
    std::function<QWidget*()> builder
        = [device, management] { return new ChangeUserDescriptionDialog(device, management); };
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    auto showing = showOmDialog<bool>(context, std::move(builder), options);
    co_await std::move(showing);
}

// Static and with parameters taken by value, so the coroutine owns what it uses across the await
// and does not touch the dialog. The outcome is read from the holder's state, which is why that
// comes after the await.
QCoro::Task<TextEntryDialog::WriteEnd> ChangeUserDescriptionDialog::store(
    std::shared_ptr<app::InputManagementCubit> management, domain::PhysicalDeviceValue device,
    QString description)
{
    auto storing = management->updateUserDescription(std::move(device), std::move(description));
    co_await std::move(storing);
    co_return endOf(management->state());
}

} // namespace ui
