#pragma once

#include "application/light_management/device_management/get_physical_devices_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/physical_device/virtual_light.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class PhysicalDeviceRepository;
class VirtualLightRepository;
} // namespace domain

namespace foundation {
class EventBus;
}

namespace app {

// Every physical device of the controller, virtual lights included, split into lights, sensors and
// switches. Loaded on demand; device changes on the bus keep it current.
class GetPhysicalDevicesCubit : public BlocListenersMixin<foundation::Cubit<GetPhysicalDevicesState>>
{
public:
    // What a load reads before it splits the devices by type.
    struct Read
    {
        domain::PhysicalDeviceSet devices;
        foundation::OrderedSet<domain::VirtualLight> virtualLights;

        friend bool operator==(const Read&, const Read&) = default;
    };

    GetPhysicalDevicesCubit(std::shared_ptr<domain::PhysicalDeviceRepository> devices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights,
        std::shared_ptr<foundation::EventBus> bus);

    // Shows loading only before the first list; later lists replace the shown one when read.
    QCoro::Task<> getDevices();
    // Reads the devices from the controller again instead of from the cached records.
    QCoro::Task<> reloadDevices();
    // Publishes the device that carries the push-button; a failure of wrongConfiguration when none does.
    QCoro::Task<> getPhysicalDeviceFromLogicalDevice(domain::BasicSwitch logicalDevice);
    // The device that carries the logical device, none when no device does; publishes nothing.
    QCoro::Task<std::optional<domain::PhysicalDeviceValue>> getPhysicalDeviceByLogicalDeviceId(
        QString logicalDeviceId);

private:
    std::shared_ptr<domain::PhysicalDeviceRepository> m_devices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    // What the loaded state shown was split from.
    std::optional<Read> m_split;
};

} // namespace app
