/*
 * Narrows the virtual lights to one device interface, in memory, after reading them all.
 */
#include "domain/light_management/physical_device/virtual_light_repository.h"

namespace domain {

QCoro::Task<foundation::OrderedSet<VirtualLight>> VirtualLightRepository::findByDeviceInterfaceId(
    QString deviceInterfaceId)
{
    QCoro::Task<foundation::OrderedSet<VirtualLight>> finding = findAll();
    const foundation::OrderedSet<VirtualLight> all = co_await std::move(finding);
    foundation::OrderedSet<VirtualLight> onInterface;
    for (const VirtualLight& light : all) {
        const PhysicalDevice* coldWhite = light.channels().find(LightChannel::coldWhite);
        // The null check comes first: a light without a cold-white channel is left out, whatever
        // id is asked for.
        if (coldWhite && coldWhite->deviceInterfaceId() == deviceInterfaceId)
            onInterface.insert(light);
    }
    co_return onInterface;
}

} // namespace domain
