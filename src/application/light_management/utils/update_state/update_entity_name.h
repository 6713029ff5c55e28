#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <QString>

#include <memory>

namespace domain {
class DeviceInterface;
class Group;
class LightScene;
class Quorvane;
class User;
} // namespace domain

namespace app {

// The name an update state's text form gives its entity type: "Group" in "UpdateFinished<Group>(...)".
template <typename T> QString updateEntityName();

template <> QString updateEntityName<domain::Group>();
template <> QString updateEntityName<domain::LightScene>();
template <> QString updateEntityName<domain::PhysicalDeviceValue>();
template <> QString updateEntityName<domain::LogicalDeviceValue>();
template <> QString updateEntityName<domain::DeviceInterface>();
template <> QString updateEntityName<domain::User>();
// The connected controller's record, which has identity, not value equality.
template <> QString updateEntityName<std::shared_ptr<const domain::Quorvane>>();

} // namespace app
