#pragma once

#include "domain/light_management/logical_device/light.h"
#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/lights/light.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// The controller's lights as domain lights. Cluster lights, which the controller composes from the channels
// of other lights, are left out of the full list but can be found by id.
class RestLightRepository
{
public:
    explicit RestLightRepository(std::shared_ptr<IDeviceRestApi> deviceApi);

    QCoro::Task<foundation::OrderedSet<domain::Light>> findAll();
    QCoro::Task<foundation::OrderedSet<domain::Light>> findByIds(foundation::OrderedSet<QString> ids);

    static bool isClusterLight(const dto::Light& light);
    static domain::Light toDomainLight(const dto::Light& light);

private:
    std::shared_ptr<IDeviceRestApi> m_deviceApi;
};

} // namespace infra
