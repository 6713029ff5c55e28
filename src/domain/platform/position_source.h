#pragma once

#include "domain/light_management/location/location_coords.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// This computer's geographic position, as far as the platform knows it.
class PositionSource
{
public:
    virtual ~PositionSource() = default;

    // None when the platform has no position at hand.
    virtual std::optional<LocationCoords> lastKnownPosition() = 0;
    // None when the platform has no source or none answers in time.
    virtual QCoro::Task<std::optional<LocationCoords>> currentPosition() = 0;
};

} // namespace domain
