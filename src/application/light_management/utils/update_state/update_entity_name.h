#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <QString>

namespace domain {
class DeviceInterface;
class Group;
class LightScene;
} // namespace domain

namespace app {

// The name an update state's text form gives its entity type: "Group" in "UpdateFinished<Group>(...)".
template <typename T> QString updateEntityName();

template <> QString updateEntityName<domain::Group>();
template <> QString updateEntityName<domain::LightScene>();
template <> QString updateEntityName<domain::PhysicalDeviceValue>();
template <> QString updateEntityName<domain::LogicalDeviceValue>();
template <> QString updateEntityName<domain::DeviceInterface>();

} // namespace app
