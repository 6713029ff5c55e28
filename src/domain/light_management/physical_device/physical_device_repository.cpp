/*
 * Filters and groups sets of physical devices on top of the inherited reads findAll and findByIds.
 * Each coroutine awaits one read and then narrows or groups the result in memory. No state is kept
 * here between calls.
 */
#include "domain/light_management/physical_device/physical_device_repository.h"

#include <algorithm>

namespace domain {

PhysicalDeviceRepository::MappedDevices PhysicalDeviceRepository::getMappedDevices(
    const PhysicalDeviceSet& devices)
{
    MappedDevices mapped;
    for (const DeviceType type : { DeviceType::light, DeviceType::basicSensor, DeviceType::basicSwitch }) {
        // A fresh set for each type, inserted even when it stays empty, so callers find all three
        // keys. A device of another type lands in none.
        PhysicalDeviceSet ofType;
        for (const PhysicalDeviceValue& device : devices) {
            if (device->deviceType() == type)
                ofType.insert(device);
        }
        mapped.insert(type, std::move(ofType));
    }
    return mapped;
}

PhysicalDeviceSet PhysicalDeviceRepository::carrying(
    const PhysicalDeviceSet& devices, const foundation::OrderedSet<QString>& ids)
{
    PhysicalDeviceSet found;
    for (const PhysicalDeviceValue& device : devices) {
        // One common id is enough: a device carrying {a, b} matches ids {b, c} through b. An empty
        // set on either side matches nothing.
        if (std::ranges::any_of(
                device->logicalDeviceIds(), [&ids](const QString& id) { return ids.contains(id); }))
            found.insert(device);
    }
    return found;
}

QCoro::Task<PhysicalDeviceRepository::MappedDevices>
PhysicalDeviceRepository::getMappedDevicesOfSelectedDevices(foundation::OrderedSet<QString> logicalIds)
{
    QCoro::Task<PhysicalDeviceSet> finding = findByIds(std::move(logicalIds));
    const PhysicalDeviceSet devices = co_await std::move(finding);
    co_return getMappedDevices(devices);
}

// Taken by value, the id lives in the coroutine frame and can still be compared after the wait,
// when a reference might dangle.
QCoro::Task<PhysicalDeviceSet> PhysicalDeviceRepository::findByDeviceInterfaceId(QString deviceInterfaceId)
{
    QCoro::Task<PhysicalDeviceSet> finding = findAll();
    const PhysicalDeviceSet all = co_await std::move(finding);
    PhysicalDeviceSet onInterface;
    for (const PhysicalDeviceValue& device : all) {
        if (device->deviceInterfaceId() == deviceInterfaceId)
            onInterface.insert(device);
    }
    co_return onInterface;
}

QCoro::Task<PhysicalDeviceRepository::MappedDevices>
PhysicalDeviceRepository::getMappedDevicesOfDeviceInterface(QString deviceInterfaceId)
{
    // This call is virtual, so an override of the read takes effect here too.
    QCoro::Task<PhysicalDeviceSet> finding = findByDeviceInterfaceId(std::move(deviceInterfaceId));
    const PhysicalDeviceSet devices = co_await std::move(finding);
    co_return getMappedDevices(devices);
}

} // namespace domain
