#include "infrastructure/light_management/group/rest_group_adapter.h"

namespace infra {

RestGroupAdapter::RestGroupAdapter(
    std::shared_ptr<ISensorGroupRestApi> sensorGroupApi, std::shared_ptr<AggregatedGroupMapping> mapping)
    : m_sensorGroupApi(std::move(sensorGroupApi))
    , m_mapping(std::move(mapping))
{
}

QCoro::Task<std::optional<int>> RestGroupAdapter::lightSensorGroupValueForGroup(domain::Group group)
{
    auto self = shared_from_this();
    auto find = m_mapping->findByGroupId(group.id());
    const std::shared_ptr<AggregatedGroup> aggregated = co_await std::move(find);
    const std::optional<QString> sensorGroupId = aggregated->lightSensorGroupId();
    if (!sensorGroupId)
        co_return std::nullopt;
    foundation::OrderedSet<QString> stale;
    stale.insert(*sensorGroupId);
    m_sensorGroupApi->invalidateIds(stale);
    auto read = m_sensorGroupApi->getSensorGroup(*sensorGroupId);
    const dto::SensorGroup sensorGroup = co_await std::move(read);
    if (const auto* light = std::get_if<dto::LightSensorGroup>(&sensorGroup))
        co_return int(light->measureValue);
    co_return std::nullopt;
}

} // namespace infra
