#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class LogicalDeviceRepository;
}

namespace foundation {
class EventBus;
}

namespace app {

// Every logical device of the controller as one set; logical-device changes on the bus keep it current.
class GetLogicalDevicesCubit : public BlocListenersMixin<foundation::Cubit<GetLogicalDevicesState>>
{
public:
    GetLogicalDevicesCubit(
        std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus);

    QCoro::Task<> getDevices();

private:
    std::shared_ptr<domain::LogicalDeviceRepository> m_devices;
};

} // namespace app
