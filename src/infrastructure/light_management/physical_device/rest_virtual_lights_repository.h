#pragma once

#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <memory>

namespace infra {

// The tunable-white luminaires that the controller presents as one virtual light with a cold-white and a
// warm-white channel light. A failed read is logged and gives no virtual lights.
class RestVirtualLightsRepository : public domain::VirtualLightRepository
{
public:
    explicit RestVirtualLightsRepository(std::shared_ptr<IDeviceRestApi> deviceApi);

    QCoro::Task<foundation::OrderedSet<domain::VirtualLight>> findAll() override;
    QCoro::Task<foundation::OrderedSet<domain::VirtualLight>> findByIds(
        foundation::OrderedSet<QString> ids) override;
    QCoro::Task<> reload() override;

private:
    std::shared_ptr<IDeviceRestApi> m_deviceApi;
};

} // namespace infra
