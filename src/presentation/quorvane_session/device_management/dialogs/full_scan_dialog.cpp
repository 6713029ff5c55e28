/*
 * Builds the question shown before a full DALI scan and starts that scan once the user confirms.
 * The buttons are made by a static function because they are handed to the base class before this
 * object's own members exist; the constructor body then finds them by name and attaches their
 * actions. Confirming sends the scan request to the bloc, sets the cubit following its progress
 * and pops the route with true, while Cancel closes the route without that result.
 */
#include "presentation/quorvane_session/device_management/dialogs/full_scan_dialog.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/quiet_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"

#include <QHBoxLayout>

namespace ui {

FullScanDialog::FullScanDialog(domain::DeviceInterface deviceInterface,
    std::shared_ptr<app::DeviceInterfaceManagementBloc> management,
    std::shared_ptr<app::GetDeviceInterfaceCubit> interfaces, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().device_management_dialog_full_scan_title(),
                       ContextExtensions::l10n().device_management_dialog_full_scan_text()),
        buttons(), parent)
    , m_deviceInterface(std::move(deviceInterface))
    , m_management(std::move(management))
    , m_interfaces(std::move(interfaces))
{
    setObjectName(QStringLiteral("OmDialog"));
    // Both lookups depend on the object names set in buttons(). A name changed in only one place
    // makes findChild return null, and the button is dereferenced right after.
    auto* cancel = findChild<OmButton*>(QStringLiteral("FullScanCancelButton"));
    cancel->setOnPressed([this] { OmOverlayLayer::closeRouteHolding(this); });
    auto* confirmButton = findChild<OmButton*>(QStringLiteral("FullResetButton"));
    confirmButton->setOnPressed([this] { confirm(); });
}

QWidget* FullScanDialog::buttons()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new OmOutlineButton(texts.simple_text_constant_cancel());
    cancel->setObjectName(QStringLiteral("FullScanCancelButton"));
    auto* confirm = new OmTonalButton(texts.simple_text_constant_confirm());
    confirm->setObjectName(QStringLiteral("FullResetButton"));
    layout->addWidget(cancel);
    layout->addStretch(1);
    layout->addWidget(confirm);
    return row;
}

void FullScanDialog::confirm()
{
    // The request goes out before its progress is followed, and neither waits for the scan to end.
    // Popping comes last because the steps above still read the dialog's members.
    m_management->add(app::StartScan { m_deviceInterface, domain::InterfaceScanType::full });
    foundation::fireAndForget(m_interfaces->checkScanProgresses({ m_deviceInterface }),
        QStringLiteral("Following a DALI search with reset"));
    OmOverlayLayer::pop(this, QVariant(true));
}

QCoro::Task<std::optional<bool>> FullScanDialog::open(QWidget* context,
    domain::DeviceInterface deviceInterface, std::shared_ptr<app::DeviceInterfaceManagementBloc> management,
    std::shared_ptr<app::GetDeviceInterfaceCubit> interfaces)
{
    // This function is not a coroutine, so its parameters end when it returns the task. The
    // builder therefore captures copies instead of references.
    std::function<QWidget*()> builder = [deviceInterface, management, interfaces] {
        return new FullScanDialog(deviceInterface, management, interfaces);
    };
    return showOmDialog<bool>(context, std::move(builder), quietDialog());
}

} // namespace ui
