#pragma once

#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/mixins/find_all_mixin.h"
#include "domain/light_management/mixins/find_by_ids_mixin.h"
#include "domain/repositories/reactive_repository.h"

#include <QCoro/QCoroTask>

#include <type_traits>

namespace domain {

// The logical devices of the connected controller, as an observable set.
class LogicalDeviceRepository : public ReactiveRepository<LogicalDeviceValue>,
                                public FindAllMixin<LogicalDeviceValue>,
                                public FindByIdsMixin<LogicalDeviceValue>
{
public:
    using DeviceSet = foundation::OrderedSet<LogicalDeviceValue>;

    // The held devices whose id is in `ids`, without asking the controller.
    DeviceSet getDevices(const foundation::OrderedSet<QString>& ids) const { return getByIds(ids); }

    // Reads one kind from the controller, merges it into the set and returns it; every element is a T.
    template <typename T> QCoro::Task<DeviceSet> findByType()
    {
        static_assert(
            std::is_same_v<T, Light> || std::is_same_v<T, BasicSensor> || std::is_same_v<T, BasicSwitch>,
            "logical devices are read as lights, sensors or push-buttons");
        if constexpr (std::is_same_v<T, Light>)
            return findLights();
        else if constexpr (std::is_same_v<T, BasicSensor>)
            return findBasicSensors();
        else
            return findBasicSwitches();
    }

    // Writes a changed push-button or sensor (an ObservableObject) and returns the device read back; a sensor
    // equal to the stored one is only put into the set.
    virtual QCoro::Task<LogicalDeviceValue> update(LogicalDeviceValue device) = 0;

protected:
    virtual QCoro::Task<DeviceSet> findLights() = 0;
    virtual QCoro::Task<DeviceSet> findBasicSensors() = 0;
    virtual QCoro::Task<DeviceSet> findBasicSwitches() = 0;
};

} // namespace domain
