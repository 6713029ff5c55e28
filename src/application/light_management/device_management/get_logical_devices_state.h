#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <variant>

namespace app {

struct GetLogicalDevicesInitial
{
    QString toString() const { return QStringLiteral("GetLogicalDevicesInitial()"); }
    friend bool operator==(const GetLogicalDevicesInitial&, const GetLogicalDevicesInitial&) = default;
};

struct GetLogicalDevicesLoading
{
    QString toString() const { return QStringLiteral("GetLogicalDevicesLoading()"); }
    friend bool operator==(const GetLogicalDevicesLoading&, const GetLogicalDevicesLoading&) = default;
};

// Every logical device: lights, sensors and push-buttons.
struct GetLogicalDevicesLoaded
{
    foundation::OrderedSet<domain::LogicalDeviceValue> devices;

    QString toString() const;
    friend bool operator==(const GetLogicalDevicesLoaded&, const GetLogicalDevicesLoaded&) = default;
};

struct GetLogicalDevicesFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const GetLogicalDevicesFailure&, const GetLogicalDevicesFailure&) = default;
};

using GetLogicalDevicesState = std::variant<GetLogicalDevicesInitial, GetLogicalDevicesLoading,
    GetLogicalDevicesLoaded, GetLogicalDevicesFailure>;

} // namespace app
