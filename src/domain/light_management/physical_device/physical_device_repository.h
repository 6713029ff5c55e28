#pragma once

#include "domain/light_management/device_types/device_type.h"
#include "domain/light_management/mixins/find_all_mixin.h"
#include "domain/light_management/mixins/find_by_ids_mixin.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "domain/light_management/physical_device/physical_device_count.h"
#include "foundation/containers/ordered_map.h"

#include <QCoro/QCoroTask>

namespace domain {

// The physical devices of the connected controller. `findByIds` takes logical device ids and gives the
// devices built from just those logical devices.
class PhysicalDeviceRepository : public FindAllMixin<PhysicalDeviceValue>,
                                 public FindByIdsMixin<PhysicalDeviceValue>
{
public:
    using MappedDevices = foundation::OrderedMap<DeviceType, PhysicalDeviceSet>;

    // The devices of findAll() that carry at least one of the logical ids.
    virtual QCoro::Task<PhysicalDeviceSet> findByLogicalDeviceIds(foundation::OrderedSet<QString> ids) = 0;
    // The logical ids of the cached physical sensor that carries `logicalId`; `logicalId` alone when none
    // does.
    virtual foundation::OrderedSet<QString> getAllLogicalIdsFromPhysicalSensorByLogicalIds(
        const QString& logicalId) const = 0;
    virtual QCoro::Task<PhysicalDeviceCount> count() = 0;
    // Drops the cached controller data of devices and reads all devices again.
    virtual QCoro::Task<> reload() = 0;
    // Deletes the hardware through its first logical device and drops the cached records of its logical ids.
    virtual QCoro::Task<> deleteDevice(PhysicalDeviceValue device) = 0;

    // Exactly the keys light, basicSensor and basicSwitch, in this order, each with its devices.
    static MappedDevices getMappedDevices(const PhysicalDeviceSet& devices);
    // The devices that carry at least one of the logical ids, in their order.
    static PhysicalDeviceSet carrying(
        const PhysicalDeviceSet& devices, const foundation::OrderedSet<QString>& ids);

    QCoro::Task<MappedDevices> getMappedDevicesOfSelectedDevices(foundation::OrderedSet<QString> logicalIds);
    // The devices of findAll() on the line, in their order.
    virtual QCoro::Task<PhysicalDeviceSet> findByDeviceInterfaceId(QString deviceInterfaceId);
    QCoro::Task<MappedDevices> getMappedDevicesOfDeviceInterface(QString deviceInterfaceId);
};

} // namespace domain
