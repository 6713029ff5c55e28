/*
 * Turns firmware states into an open or closed gate and, for two of them, a dialog. The
 * constructor renders the cubit's present state and then follows its stream. Each dialog is posted
 * from render(); when the update dialog ends without true, the cubit is told to decline, and the
 * gate opens once a Declined state comes back through the same stream.
 */
#include "presentation/quorvane_session/dashboard_page/gates/firmware_update_check.h"

#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "presentation/quorvane_session/dashboard_page/dialogs/firmware_update_dialog.h"
#include "presentation/quorvane_session/dashboard_page/dialogs/mandatory_firmware_update_not_available_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QPointer>

namespace ui {
namespace {

// Anything but true means the update was skipped.
QCoro::Task<> declineUnlessDone(
    QCoro::Task<std::optional<bool>> dialog, std::shared_ptr<app::FirmwareUpdateCubit> cubit)
{
    const std::optional<bool> result = co_await std::move(dialog);
    // An empty optional also differs from true, so a dialog closed without a result declines just
    // as one that returned false.
    if (result != true)
        cubit->declineUpdate();
}

} // namespace

FirmwareUpdateCheck::FirmwareUpdateCheck(Builder child, QWidget* parent)
    : DashboardGate(std::move(child), parent)
    , m_cubit(HolderProvider::read<app::FirmwareUpdateCubit>(*parent))
{
    setObjectName(QStringLiteral("FirmwareUpdateCheck"));
    render(m_cubit->state());
    m_states = m_cubit->stream().listen([this](const app::FirmwareUpdateState& state) { render(state); });
}

// A failed check opens the dashboard as a skipped update does: it never stays blank. Dialogs open after the
// current step.
void FirmwareUpdateCheck::render(const app::FirmwareUpdateState& state)
{
    const QPointer self(this);
    if (const auto* available = state.as<app::FirmwareUpdateState::Available>()) {
        // The offer is copied, as the state reference need not last until the posted call runs;
        // the QPointer turns null if the gate is deleted before that.
        foundation::postCall([self, offer = *available] {
            if (self)
                self->showUpdateDialog(offer);
        });
    } else if (const auto* mandatory = state.as<app::FirmwareUpdateState::MandatoryVersionNotAvailable>()) {
        foundation::postCall([self, needed = *mandatory] {
            if (self)
                self->showNotAvailableDialog(needed);
        });
    }
    // Other states close the gate, the two with a dialog included, so the dashboard stays hidden
    // or unbuilt behind it.
    setOpen(state.is<app::FirmwareUpdateState::NotAvailable>()
        || state.is<app::FirmwareUpdateState::Declined>() || state.is<app::FirmwareUpdateState::Failure>());
}

void FirmwareUpdateCheck::showUpdateDialog(const app::FirmwareUpdateState::Available& available)
{
    // Neither dialog sets the flag back, so a gate shows one dialog in its life: a second
    // Available posts another call, which ends here.
    if (m_dialogShown)
        return;
    m_dialogShown = true;
    // The builder holds the cubit and the connection itself and does not capture the gate.
    std::function<QWidget*()> builder =
        [available, cubit = m_cubit, connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this)] {
            return new FirmwareUpdateDialog(available.isMandatory, available.currentVersion.toString(),
                available.availableVersion.toString(), cubit, connection);
        };
    auto dialog = showOmDialog<bool>(this, std::move(builder), OmDialogOptions { false, QString(), false });
    foundation::fireAndForget(
        declineUnlessDone(std::move(dialog), m_cubit), QStringLiteral("firmware update"));
}

void FirmwareUpdateCheck::showNotAvailableDialog(
    const app::FirmwareUpdateState::MandatoryVersionNotAvailable& mandatory)
{
    if (m_dialogShown)
        return;
    m_dialogShown = true;
    std::function<QWidget*()> builder
        = [version = mandatory.mandatoryVersion,
              connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this)] {
              return new MandatoryFirmwareUpdateNotAvailableDialog(version, connection);
          };
    // The result is not used: this dialog declines nothing, so closing it does not open the gate.
    foundation::fireAndForget(
        showOmDialog<bool>(this, std::move(builder), OmDialogOptions { false, QString(), false }),
        QStringLiteral("mandatory firmware"));
}

} // namespace ui
