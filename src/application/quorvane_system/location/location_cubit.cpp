#include "application/quorvane_system/location/location_cubit.h"

#include "domain/light_management/location/location_service.h"
#include "domain/platform/position_source.h"
#include "foundation/async/attempt.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "misc/state_listeners.h"

#include <QPointer>

namespace app {
namespace {

using domain::LocationCoords;

bool isKnown(const LocationCoords& coords)
{
    return coords.latitude() != 0.0 && coords.longitude() != 0.0;
}

domain::LocationInfo provisional(const LocationCoords& coords)
{
    const foundation::Time midnight(0, 0);
    return domain::LocationInfo(coords, midnight, midnight, midnight, midnight);
}

QCoro::Task<std::optional<LocationCoords>> platformPosition(std::shared_ptr<domain::PositionSource> source)
{
    if (const std::optional<LocationCoords> last = source->lastKnownPosition())
        co_return last;
    auto locating = source->currentPosition();
    co_return co_await std::move(locating);
}

} // namespace

LocationCubit::LocationCubit(std::shared_ptr<domain::LocationService> locationService,
    std::shared_ptr<infra::LocationPermissionInvoker> permission,
    std::shared_ptr<domain::PositionSource> positionSource)
    : BlocListenersMixin(locationService->state())
    , m_locationService(std::move(locationService))
    , m_permission(std::move(permission))
    , m_positionSource(std::move(positionSource))
{
    foundation::listenToState(
        listeners(), *m_locationService, [this](const domain::LocationInfo& info) { emit(info); }, false);
}

QCoro::Task<std::optional<LocationCoords>> LocationCubit::request(bool force)
{
    if (!force && isKnown(state().coords()))
        co_return std::nullopt;
    auto proposing = foundation::attempt(proposePosition());
    const auto proposed = co_await std::move(proposing);
    co_return proposed.failed() ? std::nullopt : *proposed.value;
}

QCoro::Task<> LocationCubit::update(LocationCoords coords)
{
    return m_locationService->update(std::move(coords));
}

QCoro::Task<std::optional<LocationCoords>> LocationCubit::proposePosition()
{
    if (!m_permission->request())
        co_return std::nullopt;
    QPointer self(this);
    auto locating = platformPosition(m_positionSource);
    const std::optional<LocationCoords> position = co_await std::move(locating);
    if (!position || !self)
        co_return std::nullopt;
    emit(provisional(*position));
    co_return position;
}

} // namespace app
