#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace app {
class DeviceInterfaceManagementBloc;
class GetDeviceInterfaceCubit;
} // namespace app

namespace ui {

// Asks before a DALI search with reset, which deletes the line's devices and their group memberships.
// Confirming starts it and follows its progress; the dialog then closes with true.
class FullScanDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    FullScanDialog(domain::DeviceInterface deviceInterface,
        std::shared_ptr<app::DeviceInterfaceManagementBloc> management,
        std::shared_ptr<app::GetDeviceInterfaceCubit> interfaces, QWidget* parent = nullptr);

    // Opens the dialog over the context's window; true when the search was started, none otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget* context, domain::DeviceInterface deviceInterface,
        std::shared_ptr<app::DeviceInterfaceManagementBloc> management,
        std::shared_ptr<app::GetDeviceInterfaceCubit> interfaces);

private:
    static QWidget* buttons();
    void confirm();

    domain::DeviceInterface m_deviceInterface;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> m_management;
    std::shared_ptr<app::GetDeviceInterfaceCubit> m_interfaces;
};

} // namespace ui
