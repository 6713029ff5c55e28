/*
 * Defines what a reader of the DALI lines can be shown, one alternative at a time: a first load, a
 * reload, the lines or an error. GetDeviceInterfaceCubit starts in initial loading, goes to loaded
 * or failure when a read ends, and enters reloading only when a reload of all lines is asked for.
 */
#pragma once

#include "application/light_management/device_interfaces_management/device_interface_state.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <variant>

namespace app {

using DeviceInterfaceStates = foundation::OrderedSet<DeviceInterfaceState>;

struct GetDeviceInterfaceInitialLoading
{
    QString toString() const { return QStringLiteral("GetDeviceInterfaceState.initialLoading()"); }
    friend bool operator==(const GetDeviceInterfaceInitialLoading&, const GetDeviceInterfaceInitialLoading&)
        = default;
};

// Holds no rows, so busy marks and scan values that arrive while it is shown are dropped.
struct GetDeviceInterfaceReloading
{
    QString toString() const { return QStringLiteral("GetDeviceInterfaceState.reloading()"); }
    friend bool operator==(const GetDeviceInterfaceReloading&, const GetDeviceInterfaceReloading&) = default;
};

// The lines the controller uses and those it could use, each in display order; equal when both hold the
// same members, whatever their order.
struct GetDeviceInterfaceLoaded
{
    DeviceInterfaceStates availableInterfaceStates;
    DeviceInterfaceStates usedInterfaceStates;

    QString toString() const;
    friend bool operator==(const GetDeviceInterfaceLoaded&, const GetDeviceInterfaceLoaded&) = default;
};

struct GetDeviceInterfaceFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const GetDeviceInterfaceFailure&, const GetDeviceInterfaceFailure&) = default;
};

using GetDeviceInterfaceState = std::variant<GetDeviceInterfaceInitialLoading, GetDeviceInterfaceReloading,
    GetDeviceInterfaceLoaded, GetDeviceInterfaceFailure>;

} // namespace app
