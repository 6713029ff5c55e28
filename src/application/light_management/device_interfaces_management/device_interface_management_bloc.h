#pragma once

#include "application/light_management/device_interfaces_management/device_interface_update_event.h"
#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "foundation/state/bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace domain {
class DeviceInterfaceAdapter;
class DeviceInterfaceRepository;
class GroupRepository;
} // namespace domain

namespace app {

// Carries out the user's changes to DALI lines: bus scans, gateway lanes into and out of use, and the light
// of a whole line. No event is refused. Light changes of a line wait 400 ms for a newer one of that line;
// those that pass run one after another, the other events at once.
class DeviceInterfaceManagementBloc
    : public UpdateStatePublisher<domain::DeviceInterface,
          foundation::Bloc<DeviceInterfaceUpdateEvent, UpdateStatePtr<domain::DeviceInterface>>>
{
public:
    struct Dependencies
    {
        std::shared_ptr<domain::DeviceInterfaceRepository> repository;
        std::shared_ptr<domain::DeviceInterfaceAdapter> adapter;
        std::shared_ptr<domain::GroupRepository> groups;
        std::shared_ptr<foundation::EventBus> bus;
    };

    explicit DeviceInterfaceManagementBloc(Dependencies dependencies);

private:
    using Self = QPointer<DeviceInterfaceManagementBloc>;

    static QCoro::Task<> onStartScan(Self self, Dependencies dependencies, StartScan event);
    static QCoro::Task<> onUpdateLightParameter(
        Self self, Dependencies dependencies, UpdateLightParameter event);
    static QCoro::Task<> onMarkAsInUse(Self self, Dependencies dependencies, MarkAsInUse event);
    static QCoro::Task<> onMarkAsInUseByIpMacAndLane(
        Self self, Dependencies dependencies, MarkAsInUseByIpMacAndLane event);
};

} // namespace app
