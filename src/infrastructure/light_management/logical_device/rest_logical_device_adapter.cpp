#include "infrastructure/light_management/logical_device/rest_logical_device_adapter.h"

#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/light.h"

#include <chrono>

namespace infra {
namespace {

constexpr std::chrono::seconds identifyTime { 30 };

QCoro::Task<> identifyEach(
    std::shared_ptr<IDeviceRestApi> api, foundation::OrderedSet<domain::LogicalDeviceValue> devices, bool on)
{
    for (const domain::LogicalDeviceValue& device : devices) {
        if (device.is<domain::Light>()) {
            auto sent = api->putLightIdentify(device->id(), on, identifyTime);
            co_await std::move(sent);
        } else if (device.is<domain::BasicSensor>()) {
            auto sent = api->putBasicSensorIdentify(device->id(), on, identifyTime);
            co_await std::move(sent);
        }
    }
}

QCoro::Task<bool> hasBroadcastModule(std::shared_ptr<TaskModuleMapping> mapping)
{
    auto found = mapping->getBroadcastSwitchTaskModule();
    const std::optional<dto::TaskModule> module = co_await std::move(found);
    co_return module.has_value();
}

QCoro::Task<> deleteBroadcastModule(
    std::shared_ptr<IDeviceRestApi> api, std::shared_ptr<TaskModuleMapping> mapping)
{
    auto found = mapping->getBroadcastSwitchTaskModule();
    const std::optional<dto::TaskModule> module = co_await std::move(found);
    if (!module)
        co_return;
    QList<QString> ids;
    ids.append(std::visit([](const auto& variant) { return variant.id; }, *module));
    auto deleted = mapping->deleteTaskModules(std::move(ids));
    co_await std::move(deleted);
    api->invalidateAll();
}

} // namespace

RestLogicalDeviceAdapter::RestLogicalDeviceAdapter(
    std::shared_ptr<IDeviceRestApi> deviceApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping)
    : m_deviceApi(std::move(deviceApi))
    , m_taskModuleMapping(std::move(taskModuleMapping))
{
}

QCoro::Task<> RestLogicalDeviceAdapter::identify(
    foundation::OrderedSet<domain::LogicalDeviceValue> devices, bool on)
{
    return identifyEach(m_deviceApi, std::move(devices), on);
}

QCoro::Task<bool> RestLogicalDeviceAdapter::isPlugAndPlayActive()
{
    return hasBroadcastModule(m_taskModuleMapping);
}

QCoro::Task<> RestLogicalDeviceAdapter::deactivatePlugAndPlay()
{
    return deleteBroadcastModule(m_deviceApi, m_taskModuleMapping);
}

} // namespace infra
