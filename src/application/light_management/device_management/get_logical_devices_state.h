#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/logical_device_index.h"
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

// Every logical device: lights, sensors and push-buttons, and the same list looked up by id. The index is
// built once with the list: a page that shows the devices of a line looks up their logical devices on every
// state it renders, and indexing the thousands of a large installation each time took milliseconds.
struct GetLogicalDevicesLoaded
{
    explicit GetLogicalDevicesLoaded(foundation::OrderedSet<domain::LogicalDeviceValue> devices);

    foundation::OrderedSet<domain::LogicalDeviceValue> devices;
    // Of `devices`; made from them, so two states that hold the same devices are equal.
    domain::LogicalDeviceIndex index;

    QString toString() const;
    friend bool operator==(const GetLogicalDevicesLoaded& a, const GetLogicalDevicesLoaded& b)
    {
        return a.devices == b.devices;
    }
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
