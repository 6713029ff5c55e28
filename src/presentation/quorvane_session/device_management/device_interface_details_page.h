#pragma once

#include "application/light_management/device_interfaces_management/get_device_interface_state.h"
#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/device_management/get_physical_devices_state.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace app {
class DeleteDevicesCubit;
class DeviceInterfaceManagementBloc;
class GetDeviceInterfaceCubit;
class GetLogicalDevicesCubit;
class GetPhysicalDevicesCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class DeviceManagementBody;
class DeviceManagementHeader;
class OmAppBar;
class OmAppBarTitle;
class OmInfoTile;
class SwitchableAppBarAction;

// One DALI line: its state, the progress of a search, and the devices found on it by kind. The line shown
// is the one the route names while it is in use, else the first line in use. While the page has the focus
// it follows the line's search in detail. From here the user searches, controls the line, opens a device's
// failure sheet, goes to the line's device assignment, searches with reset and, on apex controllers,
// deletes the line.
class DeviceInterfaceDetailsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    DeviceInterfaceDetailsPage(std::optional<domain::DeviceInterface> selectedInterface,
        foundation::ServiceLocator& registry, QWidget* parent = nullptr);
    ~DeviceInterfaceDetailsPage() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    // The line in use whose id the argument has, else the first line in use; none before the list is loaded.
    static std::optional<domain::DeviceInterface> resolveShown(
        const app::GetDeviceInterfaceState& state, const std::optional<domain::DeviceInterface>& selected);

    const std::optional<domain::DeviceInterface>& shownInterface() const { return m_shown; }

private:
    void build();
    void readListsAgainIfFailed();
    void readLogicalDevicesAfterPaint();
    void showDevicesAfterFirstPaint();
    OmAppBar* buildAppBar();
    void renderInterfaces(const app::GetDeviceInterfaceState& state);
    void renderDevices();
    void listenForFailures();
    void showFailure(domain::DomainError error);

    void startSearch();
    void openControl();
    void openSettings();
    void openAssignment();
    void openFailureSheet(const domain::PhysicalDeviceValue& device);
    static QCoro::Task<> deleteShown(
        QPointer<DeviceInterfaceDetailsPage> self, std::optional<domain::DeviceInterface> shown);
    static QCoro::Task<> runFullScan(
        QPointer<DeviceInterfaceDetailsPage> self, domain::DeviceInterface shown);

    std::optional<domain::DeviceInterface> m_selected;
    foundation::ServiceLocator& m_registry;
    bool m_isApex = false;
    bool m_built = false;
    // Set a turn after the build: the devices are rendered from then on.
    bool m_devicesDue = false;
    std::optional<domain::DeviceInterface> m_shown;
    std::shared_ptr<app::DeleteDevicesCubit> m_deletion;
    std::shared_ptr<app::GetDeviceInterfaceCubit> m_interfaces;
    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> m_management;
    OmAppBarTitle* m_title = nullptr;
    SwitchableAppBarAction* m_assignmentAction = nullptr;
    DeviceManagementHeader* m_header = nullptr;
    DeviceManagementBody* m_body = nullptr;
    OmInfoTile* m_noDevices = nullptr;
    foundation::StreamSubscription m_managementFailures;
    foundation::StreamSubscription m_deletionFailures;
};

} // namespace ui
