#include "application/light_management/device_management/get_physical_devices_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

domain::PhysicalDeviceSet onInterface(const domain::PhysicalDeviceSet& devices, const QString& interfaceId)
{
    domain::PhysicalDeviceSet found;
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (device->deviceInterfaceId() == interfaceId)
            found.insert(device);
    }
    return found;
}

} // namespace

domain::PhysicalDeviceSet GetPhysicalDevicesLoaded::filterLightsByDeviceInterfaceId(
    const QString& interfaceId) const
{
    return onInterface(lights, interfaceId);
}

domain::PhysicalDeviceSet GetPhysicalDevicesLoaded::filterSensorsByDeviceInterfaceId(
    const QString& interfaceId) const
{
    return onInterface(sensors, interfaceId);
}

domain::PhysicalDeviceSet GetPhysicalDevicesLoaded::filterSwitchesByDeviceInterfaceId(
    const QString& interfaceId) const
{
    return onInterface(switches, interfaceId);
}

QString GetPhysicalDevicesLoaded::toString() const
{
    return foundation::TextForm(QStringLiteral("GetPhysicalDevicesLoaded"))
        .field(QStringLiteral("lights"), lights)
        .field(QStringLiteral("sensors"), sensors)
        .field(QStringLiteral("switches"), switches)
        .toString();
}

QString GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice::toString() const
{
    return foundation::TextForm(QStringLiteral("GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice"))
        .field(QStringLiteral("physicalDevice"), physicalDevice)
        .field(QStringLiteral("logicalDevice"), logicalDevice)
        .toString();
}

QString GetPhysicalDevicesFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("GetPhysicalDevicesFailure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
