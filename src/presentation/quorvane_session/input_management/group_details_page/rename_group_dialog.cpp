/*
 * Supplies the texts, the name check and the write action for a text entry dialog that renames a
 * group. Opening it reads the management holder, which is then shared by the dialog and its write.
 * The write awaits the rename and derives its outcome from the holder's state.
 */
#include "presentation/quorvane_session/input_management/group_details_page/rename_group_dialog.h"

#include "application/light_management/group_management/group_management_cubit.h"
#include "domain/light_management/name_parameter/group_name.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/name_validity_error_message.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

namespace ui {
namespace {

// Pairs the message for the user with the flag that tells whether the name is allowed; both come
// from the same validation result.
TextEntryDialog::Check checkName(const QString& text)
{
    const domain::NameValidity validity = domain::GroupName::validate(text);
    return { getNameValidityErrorMessage(validity, ContextExtensions::l10n()),
        validity == domain::NameValidity::allowed };
}

} // namespace

RenameGroupDialog::RenameGroupDialog(
    domain::Group group, std::shared_ptr<app::GroupManagementCubit> management, QWidget* parent)
    : TextEntryDialog(
        OmDialogFrame::titled(ContextExtensions::l10n().rename_group_dialog_title(),
            ContextExtensions::l10n().rename_group_dialog_text()),
        ContextExtensions::l10n().simple_text_constant_group_name(), group.name().text(), checkName,
        [management, group](QString name) { return rename(management, group, std::move(name)); }, parent)
{
}

QCoro::Task<> RenameGroupDialog::show(QWidget* context, domain::Group group, bool closeSideSheet)
{
    // The menu must go first, or the pop would hit the dialog instead.
    if (closeSideSheet)
        ContextExtensions::pop(context);
    auto management = HolderProvider::read<app::GroupManagementCubit>(*context);
    std::function<QWidget*()> builder
        = [group, management] { return new RenameGroupDialog(group, management); };
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    auto showing = showOmDialog<bool>(context, std::move(builder), options);
    co_await std::move(showing);
}

// A rename refused because another change of groups runs publishes nothing of its own.
QCoro::Task<TextEntryDialog::WriteEnd> RenameGroupDialog::rename(
    std::shared_ptr<app::GroupManagementCubit> management, domain::Group group, QString name)
{
    auto renaming = management->renameGroup(std::move(group), std::move(name));
    co_await std::move(renaming);
    // Read after the await, when the holder's state reflects how the rename ended.
    co_return endOf(management->state());
}

} // namespace ui
