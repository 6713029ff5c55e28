#pragma once

#include "infrastructure/light_management/device/dtos/device_type_info_dto.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

namespace dto {

// Body and answer of "rest/devices/types/": every device type the controller stores.
struct DeviceTypeInfoListDto
{
    QList<DeviceTypeInfoDto> types {};

    static constexpr std::string_view recordName = "DeviceTypeInfoListDto";
    static auto fields() { return std::tuple { required("types", &DeviceTypeInfoListDto::types) }; }
};

} // namespace dto
