#pragma once

#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/location/location_info.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class LocationService;
class PositionSource;
} // namespace domain

namespace infra {
class LocationPermissionInvoker;
}

namespace app {

// The controller's position behind the location dialog: mirrors the location service, proposes this
// computer's position and writes a chosen one to the controller.
class LocationCubit : public BlocListenersMixin<foundation::Cubit<domain::LocationInfo>>
{
public:
    LocationCubit(std::shared_ptr<domain::LocationService> locationService,
        std::shared_ptr<infra::LocationPermissionInvoker> permission,
        std::shared_ptr<domain::PositionSource> positionSource);

    // Publishes this computer's position with 0:00 times, without writing it; none when the position is
    // known already (unless `force`), the permission is refused or no position is available.
    QCoro::Task<std::optional<domain::LocationCoords>> request(bool force);
    // Writes `coords` to the controller; the service then publishes the position with its sun times.
    QCoro::Task<> update(domain::LocationCoords coords);

private:
    QCoro::Task<std::optional<domain::LocationCoords>> proposePosition();

    std::shared_ptr<domain::LocationService> m_locationService;
    std::shared_ptr<infra::LocationPermissionInvoker> m_permission;
    std::shared_ptr<domain::PositionSource> m_positionSource;
};

} // namespace app
