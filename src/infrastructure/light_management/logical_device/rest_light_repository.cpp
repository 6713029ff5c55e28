#include "infrastructure/light_management/logical_device/rest_light_repository.h"

#include "foundation/async/time_slice.h"

namespace infra {
namespace {

domain::LightType toDomainLightType(const QString& type)
{
    if (type == u"onofflight")
        return domain::LightType::onOffLight;
    if (type == u"dimmablelight")
        return domain::LightType::dimmableLight;
    if (type == u"wwcwlight" || type == u"dt8light")
        return domain::LightType::tunableWhiteLight;
    if (type == u"emergencylight")
        return domain::LightType::emergencyLight;
    return domain::LightType::unknownLight;
}

} // namespace

RestLightRepository::RestLightRepository(std::shared_ptr<IDeviceRestApi> deviceApi)
    : m_deviceApi(std::move(deviceApi))
{
}

QCoro::Task<foundation::OrderedSet<domain::Light>> RestLightRepository::findAll()
{
    auto api = m_deviceApi;
    auto listed = api->getLightList();
    const dto::LightList list = co_await std::move(listed);
    foundation::TimeSlice slice;
    foundation::OrderedSet<domain::Light> lights;
    for (const dto::Light& light : list.devices) {
        if (!isClusterLight(light))
            lights.insert(toDomainLight(light));
        co_await slice.pause();
    }
    co_return lights;
}

QCoro::Task<foundation::OrderedSet<domain::Light>> RestLightRepository::findByIds(
    foundation::OrderedSet<QString> ids)
{
    auto api = m_deviceApi;
    auto listed = api->getLightList();
    const dto::LightList list = co_await std::move(listed);
    foundation::OrderedSet<domain::Light> lights;
    for (const dto::Light& light : list.devices) {
        if (ids.contains(light.id))
            lights.insert(toDomainLight(light));
    }
    co_return lights;
}

bool RestLightRepository::isClusterLight(const dto::Light& light)
{
    return light.technologyInfo && light.technologyInfo->type == u"ClusterDevice";
}

domain::Light RestLightRepository::toDomainLight(const dto::Light& light)
{
    return domain::Light(light.id, domain::Name::withoutValidation(light.name.value_or(QString())),
        toDomainLightType(light.type));
}

} // namespace infra
