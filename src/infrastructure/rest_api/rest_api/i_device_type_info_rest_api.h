#pragma once

#include "foundation/containers/ordered_set.h"
#include "infrastructure/light_management/device/dtos/device_type_info_dto.h"

#include <QList>

#include <QCoro/QCoroTask>

namespace infra {

// The product data of the device types placed in buildings, stored on the controller under
// "rest/devices/types/".
class IDeviceTypeInfoRestApi
{
public:
    virtual ~IDeviceTypeInfoRestApi() = default;

    virtual QCoro::Task<QList<dto::DeviceTypeInfoDto>> getAll() = 0;
    // Sends the entries in set order.
    virtual QCoro::Task<> createAll(foundation::OrderedSet<dto::DeviceTypeInfoDto> infos) = 0;
};

} // namespace infra
