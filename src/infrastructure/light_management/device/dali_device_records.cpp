/*
 * Derives a device's status and address text from its optional DALI record, with null standing for
 * no record.
 */
#include "infrastructure/light_management/device/dali_device_records.h"

namespace infra::dali_device_records {

domain::DeviceStatus statusOf(const dto::DaliDeviceInformation* information)
{
    if (!information)
        return domain::DeviceStatus::ok;
    // Reachability is tested first, so an unreachable device with a reported lamp failure is still
    // unreachable.
    if (!information->deviceIsReachable)
        return domain::DeviceStatus::unreachable;
    // An absent lamp failure flag counts as false.
    return information->lampFailure.value_or(false) ? domain::DeviceStatus::lampFailure
                                                    : domain::DeviceStatus::ok;
}

std::optional<QString> daliAddressOf(const dto::DaliDeviceInformation* information)
{
    if (!information)
        return std::nullopt;
    return QString::number(information->daliAddress.address);
}

} // namespace infra::dali_device_records
