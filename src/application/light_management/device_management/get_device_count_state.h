/*
 * Defines the stages of a device count, held one at a time in a variant: nothing asked yet,
 * reading, counted or failed. GetDeviceCountCubit leaves the initial state with its first count
 * and does not return to it.
 */
#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/physical_device/physical_device_count.h"

#include <QString>

#include <variant>

namespace app {

struct GetDeviceCountInitial
{
    QString toString() const { return QStringLiteral("GetDeviceCountInitial()"); }
    friend bool operator==(const GetDeviceCountInitial&, const GetDeviceCountInitial&) = default;
};

// Carries no count, so the previous number is gone from the state until the new one arrives.
struct GetDeviceCountLoading
{
    QString toString() const { return QStringLiteral("GetDeviceCountLoading()"); }
    friend bool operator==(const GetDeviceCountLoading&, const GetDeviceCountLoading&) = default;
};

struct GetDeviceCountLoaded
{
    domain::PhysicalDeviceCount count;

    QString toString() const;
    friend bool operator==(const GetDeviceCountLoaded&, const GetDeviceCountLoaded&) = default;
};

struct GetDeviceCountFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const GetDeviceCountFailure&, const GetDeviceCountFailure&) = default;
};

using GetDeviceCountState
    = std::variant<GetDeviceCountInitial, GetDeviceCountLoading, GetDeviceCountLoaded, GetDeviceCountFailure>;

} // namespace app
