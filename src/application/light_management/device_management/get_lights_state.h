#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/logical_device/light.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <variant>

namespace app {

struct GetLightsInitial
{
    QString toString() const { return QStringLiteral("GetLightsState.initial()"); }
    friend bool operator==(const GetLightsInitial&, const GetLightsInitial&) = default;
};

struct GetLightsLoading
{
    QString toString() const { return QStringLiteral("GetLightsState.loading()"); }
    friend bool operator==(const GetLightsLoading&, const GetLightsLoading&) = default;
};

// The lights split by type; lights of unknown type are in none of the sets.
struct GetLightsLoaded
{
    using Lights = foundation::OrderedSet<domain::Light>;

    Lights tunableWhiteLights;
    Lights dimmableLights;
    Lights onOffLights;
    Lights emergencyLights;

    qsizetype allLightsCount() const;
    qsizetype allNonEmergencyLightsCount() const;

    QString toString() const;
    friend bool operator==(const GetLightsLoaded&, const GetLightsLoaded&) = default;
};

struct GetLightsFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const GetLightsFailure&, const GetLightsFailure&) = default;
};

using GetLightsState = std::variant<GetLightsInitial, GetLightsLoading, GetLightsLoaded, GetLightsFailure>;

} // namespace app
