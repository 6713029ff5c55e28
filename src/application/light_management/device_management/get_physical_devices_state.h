#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <QString>

#include <variant>

namespace app {

struct GetPhysicalDevicesInitial
{
    QString toString() const { return QStringLiteral("GetPhysicalDevicesInitial()"); }
    friend bool operator==(const GetPhysicalDevicesInitial&, const GetPhysicalDevicesInitial&) = default;
};

struct GetPhysicalDevicesLoading
{
    QString toString() const { return QStringLiteral("GetPhysicalDevicesLoading()"); }
    friend bool operator==(const GetPhysicalDevicesLoading&, const GetPhysicalDevicesLoading&) = default;
};

// Every physical device split by type; `lights` ends with the virtual lights.
struct GetPhysicalDevicesLoaded
{
    domain::PhysicalDeviceSet lights;
    domain::PhysicalDeviceSet sensors;
    domain::PhysicalDeviceSet switches;

    domain::PhysicalDeviceSet filterLightsByDeviceInterfaceId(const QString& interfaceId) const;
    domain::PhysicalDeviceSet filterSensorsByDeviceInterfaceId(const QString& interfaceId) const;
    domain::PhysicalDeviceSet filterSwitchesByDeviceInterfaceId(const QString& interfaceId) const;

    QString toString() const;
    friend bool operator==(const GetPhysicalDevicesLoaded&, const GetPhysicalDevicesLoaded&) = default;
};

// The device that carries a push-button, for the push-button's assignment.
struct GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice
{
    domain::PhysicalDeviceValue physicalDevice;
    domain::BasicSwitch logicalDevice;

    QString toString() const;
    friend bool operator==(const GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice&,
        const GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice&)
        = default;
};

struct GetPhysicalDevicesFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const GetPhysicalDevicesFailure&, const GetPhysicalDevicesFailure&) = default;
};

using GetPhysicalDevicesState
    = std::variant<GetPhysicalDevicesInitial, GetPhysicalDevicesLoading, GetPhysicalDevicesLoaded,
        GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice, GetPhysicalDevicesFailure>;

} // namespace app
