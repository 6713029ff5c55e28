/*
 * Lists the lights marked virtual in the light list, each as a pair of cold-white and warm-white
 * channel devices. A read takes the list first and then the details of one virtual light after
 * another, because the channels come from the details. Looking up by ids runs the same full read
 * and filters its result. No lights are kept between calls: reloading only invalidates what the
 * device client holds, and the next find asks that client again.
 */
#include "infrastructure/light_management/physical_device/rest_virtual_lights_repository.h"

#include "infrastructure/light_management/physical_device/or_empty_on_domain_error.h"

namespace infra {
namespace {

using VirtualLights = foundation::OrderedSet<domain::VirtualLight>;

// The channel's id serves twice, as the device's own id and as its one logical device id. A
// missing name or interface id becomes an empty string.
domain::PhysicalDevice channelDevice(const dto::Channel& channel)
{
    domain::PhysicalDevice::Fields fields;
    fields.id = channel.id;
    fields.deviceName = channel.name.value_or(QString());
    fields.deviceType = domain::DeviceType::light;
    fields.logicalDeviceIds.insert(channel.id);
    if (channel.technologyInfo)
        fields.deviceInterfaceId = channel.technologyInfo->interfaceId.value_or(QString());
    return domain::PhysicalDevice(std::move(fields));
}

// Id and name come from the list record; the details contribute only the channels.
domain::VirtualLight virtualLightOf(const dto::Light& light, const dto::Channels& channels)
{
    domain::VirtualLight::Channels devices;
    devices.insert(domain::LightChannel::coldWhite, channelDevice(channels.coldwhite));
    devices.insert(domain::LightChannel::warmWhite, channelDevice(channels.warmwhite));
    return domain::VirtualLight(light.id, light.name.value_or(QString()).trimmed(), std::move(devices));
}

QCoro::Task<VirtualLights> readVirtualLights(std::shared_ptr<IDeviceRestApi> api)
{
    auto listed = api->getLightList();
    const dto::LightList list = co_await std::move(listed);
    VirtualLights lights;
    for (const dto::Light& light : list.devices) {
        // A record without the flag counts as not virtual, which spares a details request for it.
        if (!light.isVirtual.value_or(false))
            continue;
        auto read = api->getLightDetails(light.id);
        const dto::Light detail = co_await std::move(read);
        // A virtual light whose details carry no channels is left out of the result.
        if (detail.channels)
            lights.insert(virtualLightOf(light, *detail.channels));
    }
    co_return lights;
}

QCoro::Task<VirtualLights> readOrLog(std::shared_ptr<IDeviceRestApi> api)
{
    return orEmptyOnDomainError(
        readVirtualLights(std::move(api)), QStringLiteral("RestVirtualLightsRepository"));
}

// The ids are taken by value so that the coroutine owns them while it is suspended. An id that
// matches no virtual light is simply missing from the result.
QCoro::Task<VirtualLights> readWithIds(
    std::shared_ptr<IDeviceRestApi> api, foundation::OrderedSet<QString> ids)
{
    auto reading = readOrLog(std::move(api));
    const VirtualLights all = co_await std::move(reading);
    VirtualLights found;
    for (const domain::VirtualLight& light : all) {
        if (ids.contains(light.id()))
            found.insert(light);
    }
    co_return found;
}

} // namespace

RestVirtualLightsRepository::RestVirtualLightsRepository(std::shared_ptr<IDeviceRestApi> deviceApi)
    : m_deviceApi(std::move(deviceApi))
{
}

QCoro::Task<VirtualLights> RestVirtualLightsRepository::findAll()
{
    return readOrLog(m_deviceApi);
}

QCoro::Task<VirtualLights> RestVirtualLightsRepository::findByIds(foundation::OrderedSet<QString> ids)
{
    return readWithIds(m_deviceApi, std::move(ids));
}

QCoro::Task<> RestVirtualLightsRepository::reload()
{
    m_deviceApi->invalidateAll();
    co_return;
}

} // namespace infra
