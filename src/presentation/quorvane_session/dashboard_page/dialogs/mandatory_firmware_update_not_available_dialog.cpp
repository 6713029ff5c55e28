/*
 * Builds a dialog that names the required firmware version and offers one button. Pressing it
 * closes the dialog first and then disconnects in a coroutine of its own, so the logout does not
 * depend on the dialog still being there.
 */
#include "presentation/quorvane_session/dashboard_page/dialogs/mandatory_firmware_update_not_available_dialog.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_filled_button.h"

#include <QHBoxLayout>

namespace ui {
namespace {

// The connection comes by value, so the coroutine's frame shares ownership and the object lives
// until disconnect() is done, even when the dialog has gone.
QCoro::Task<> logOutWithoutUpdate(std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    co_await connection->disconnect();
}

} // namespace

// body() runs before the base class is constructed, so it has to be static and gets the connection
// as an argument instead of from a member.
MandatoryFirmwareUpdateNotAvailableDialog::MandatoryFirmwareUpdateNotAvailableDialog(
    const domain::FirmwareVersion& mandatoryVersion, std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().dashboard_fw_update_title_mandatory(),
                       ContextExtensions::l10n().dashboard_fw_update_mandatory_not_available(
                           mandatoryVersion.toString())),
        body(std::move(connection)), parent)
{
    setBackDismissible(false);
}

QWidget* MandatoryFirmwareUpdateNotAvailableDialog::body(
    std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* confirm = new OmFilledButton(ContextExtensions::l10n().simple_text_constant_confirm());
    confirm->setOnPressed([confirm, connection] {
        OmBaseDialog::close(confirm);
        foundation::fireAndForget(logOutWithoutUpdate(connection), QStringLiteral("logout"));
    });
    confirm->setObjectName(QStringLiteral("FirmwareUpdateImpossibleButton"));
    layout->addWidget(confirm);
    return row;
}

} // namespace ui
