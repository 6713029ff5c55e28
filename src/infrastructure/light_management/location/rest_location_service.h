#pragma once

#include "domain/light_management/location/location_service.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

#include <memory>

namespace infra {

// The controller's position, with the sunrise and sunset limits of the year computed for it here.
class RestLocationService : public domain::LocationService,
                            public std::enable_shared_from_this<RestLocationService>
{
public:
    explicit RestLocationService(std::shared_ptr<ISystemRestApi> systemApi);

    QCoro::Task<> reload() override;
    QCoro::Task<> update(domain::LocationCoords coords) override;

    // The longest day of 2022 gives the earliest sunrise limit and the latest sunset limit, the shortest day
    // the other two, in UTC hours and minutes; days without sunrise or sunset do not count.
    static domain::LocationInfo infoFor(domain::LocationCoords coords);

private:
    void publish(domain::LocationCoords coords);

    std::shared_ptr<ISystemRestApi> m_systemApi;
};

} // namespace infra
