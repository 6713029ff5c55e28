#pragma once

#include "domain/light_management/logical_device/logical_device_repository.h"
#include "infrastructure/light_management/logical_device/rest_basic_sensor_repository.h"
#include "infrastructure/light_management/logical_device/rest_basic_switch_repository.h"
#include "infrastructure/light_management/logical_device/rest_light_repository.h"

#include <memory>

namespace infra {

// All logical devices of the controller, read through the light, sensor and switch repositories, as one
// observable set. Writes go to the sensor and switch repositories.
class RestLogicalDeviceRepository : public domain::LogicalDeviceRepository,
                                    public std::enable_shared_from_this<RestLogicalDeviceRepository>
{
public:
    RestLogicalDeviceRepository(std::shared_ptr<RestLightRepository> lightRepository,
        std::shared_ptr<RestBasicSensorRepository> sensorRepository,
        std::shared_ptr<RestBasicSwitchRepository> switchRepository);

    QCoro::Task<DeviceSet> findAll() override;
    QCoro::Task<DeviceSet> findByIds(foundation::OrderedSet<QString> ids) override;
    // Fails when the controller no longer reports the device. When a push-button write fails, the
    // push-button is read again before the failure is passed on, so the set shows what the controller holds.
    QCoro::Task<domain::LogicalDeviceValue> update(domain::LogicalDeviceValue device) override;
    QCoro::Task<domain::LogicalDeviceValue> applyChangedAttributes(
        domain::LogicalDeviceValue stored, domain::LogicalDeviceValue changed) override;

protected:
    QCoro::Task<DeviceSet> findLights() override;
    QCoro::Task<DeviceSet> findBasicSensors() override;
    QCoro::Task<DeviceSet> findBasicSwitches() override;

private:
    // Merges `devices` into the set and publishes it, unless the repository was disposed meanwhile.
    void merge(const DeviceSet& devices);
    void replace(DeviceSet devices);

    std::shared_ptr<RestLightRepository> m_lightRepository;
    std::shared_ptr<RestBasicSensorRepository> m_sensorRepository;
    std::shared_ptr<RestBasicSwitchRepository> m_switchRepository;
};

} // namespace infra
