#pragma once

#include "domain/light_management/physical_device/device_status.h"
#include "infrastructure/rest_api/dto/device_information/dali_device_information.h"

#include <QString>

#include <optional>

// What the DALI data of a device entry gives the physical device built from it; a device without DALI data
// (its id is not in the DALI information map) passes nothing.
namespace infra::dali_device_records {

// Not reachable, else a reported lamp failure, else ok.
domain::DeviceStatus statusOf(const dto::DaliDeviceInformation* information);
// The address number in decimal.
std::optional<QString> daliAddressOf(const dto::DaliDeviceInformation* information);

} // namespace infra::dali_device_records
