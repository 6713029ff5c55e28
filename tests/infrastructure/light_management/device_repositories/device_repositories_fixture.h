/*
 * Gives the device repository tests a complete set of repositories over the shared clients of the
 * realistic installation, with helpers to run their tasks and compare device sets. The
 * repositories for lights, sensors, switches, physical devices and virtual lights share one
 * `devices` client, so a list fetched for one can answer another, and invalidating that client
 * affects them together. A test runs an operation through valueOf(), or through runTask() when it
 * expects a failure.
 */
#pragma once

#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_adapter.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_physical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_virtual_lights_repository.h"
#include "support/controller/realistic_installation_fixture.h"
#include "support/run_task.h"

#include <QStringList>

#include <algorithm>
#include <type_traits>

namespace test {

// The device repositories over the caching clients, as one login builds them, on the realistic installation.
class DeviceRepositoriesFixture : public RealisticInstallationFixture
{
protected:
    using Devices = domain::LogicalDeviceRepository::DeviceSet;

    // What the task gave; fails the test when it threw.
    template <typename T> T valueOf(QCoro::Task<T> task)
    {
        auto outcome = runTask(std::move(task));
        if (outcome.threw()) {
            // A function that returns a value cannot use the fatal ASSERT macros, so the failure
            // is recorded here and the rethrow below leaves the function, as there is no value to
            // return.
            ADD_FAILURE() << "the operation failed";
            outcome.rethrow();
        }
        // A Task<void> has no value to hand out; for other types it is moved out of the outcome,
        // which is not used again.
        if constexpr (!std::is_void_v<T>)
            return std::move(*outcome.value);
    }

    // The text forms, sorted: sets compare by value whatever their order.
    template <typename Set> static QStringList texts(const Set& devices)
    {
        QStringList lines;
        for (const auto& device : devices)
            lines.append(device->toString());
        lines.sort();
        return lines;
    }

    // Keeps the devices of type T. A base type works as well: domain::BasicSensor selects both
    // light and motion sensors.
    template <typename T> static Devices only(const Devices& devices)
    {
        Devices found;
        for (const domain::LogicalDeviceValue& device : devices) {
            if (device.is<T>())
                found.insert(device);
        }
        return found;
    }

    // Skips validation, so a test can expect whatever name the controller stores.
    static domain::Name name(const char* text)
    {
        return domain::Name::withoutValidation(QString::fromUtf8(text));
    }

    static foundation::OrderedSet<QString> ids(std::initializer_list<const char*> list)
    {
        foundation::OrderedSet<QString> set;
        for (const char* id : list)
            set.insert(QString::fromLatin1(id));
        return set;
    }

    // Members are initialized in the order of their declaration, so lights, sensors and switches
    // have to stay above logicalDevices, which receives them.
    std::shared_ptr<infra::RestLightRepository> lights
        = std::make_shared<infra::RestLightRepository>(devices);
    std::shared_ptr<infra::RestBasicSensorRepository> sensors
        = std::make_shared<infra::RestBasicSensorRepository>(devices, taskModuleMapping);
    std::shared_ptr<infra::RestBasicSwitchRepository> switches
        = std::make_shared<infra::RestBasicSwitchRepository>(
            devices, scenes, taskModuleMapping, callerMapping, aggregatedGroupMapping);
    std::shared_ptr<infra::RestLogicalDeviceRepository> logicalDevices
        = std::make_shared<infra::RestLogicalDeviceRepository>(lights, sensors, switches);
    // Works on the same client as the repositories, so its writes and their cached reads meet in
    // one place.
    std::shared_ptr<infra::RestLogicalDeviceAdapter> adapter
        = std::make_shared<infra::RestLogicalDeviceAdapter>(devices, taskModuleMapping);
    std::shared_ptr<infra::RestPhysicalDeviceRepository> physicalDevices
        = std::make_shared<infra::RestPhysicalDeviceRepository>(devices);
    std::shared_ptr<infra::RestVirtualLightsRepository> virtualLights
        = std::make_shared<infra::RestVirtualLightsRepository>(devices);
};

} // namespace test
