#pragma once

#include "domain/light_management/location/location_info.h"
#include "misc/disposable_state_notifier.h"

#include <QCoro/QCoroTask>

namespace domain {

// The controller's geographic position with the year's sunrise and sunset limits there, as an observable
// value. Before the first read it holds (0, 0) and 00:00 for all four times.
class LocationService : public foundation::DisposableStateNotifier<LocationInfo>
{
public:
    LocationService()
        : foundation::DisposableStateNotifier<LocationInfo>(LocationInfo(LocationCoords(0.0, 0.0),
            foundation::Time(0, 0), foundation::Time(0, 0), foundation::Time(0, 0), foundation::Time(0, 0)))
    {
    }

    const LocationInfo& state() const { return value(); }

    // Reads the position from the controller and publishes its info; a failure keeps the value.
    virtual QCoro::Task<> reload() = 0;
    // Stores the position on the controller and publishes its info; a failure keeps the value.
    virtual QCoro::Task<> update(LocationCoords coords) = 0;
};

} // namespace domain
