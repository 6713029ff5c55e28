#pragma once

#include "domain/light_management/group/group_adapter.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"

#include <memory>

namespace infra {

// Reads what a group's light sensors measure now.
class RestGroupAdapter : public domain::GroupAdapter, public std::enable_shared_from_this<RestGroupAdapter>
{
public:
    RestGroupAdapter(
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi, std::shared_ptr<AggregatedGroupMapping> mapping);

    // Always asks the controller: the cached record of the light sensor group is dropped first.
    QCoro::Task<std::optional<int>> lightSensorGroupValueForGroup(domain::Group group) override;

private:
    std::shared_ptr<ISensorGroupRestApi> m_sensorGroupApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
};

} // namespace infra
