#pragma once

#include "application/light_management/device_management/get_device_count_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class PhysicalDeviceRepository;
}

namespace foundation {
class EventBus;
}

namespace app {

// How many lights, sensors and push-button couplers the controller has, counted again after every
// finished or failed change of physical devices. A count that arrives after closing is dropped.
class GetDeviceCountCubit : public BlocListenersMixin<foundation::Cubit<GetDeviceCountState>>
{
public:
    GetDeviceCountCubit(
        std::shared_ptr<domain::PhysicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus);

    QCoro::Task<> getDeviceCount();

private:
    std::shared_ptr<domain::PhysicalDeviceRepository> m_devices;
};

} // namespace app
