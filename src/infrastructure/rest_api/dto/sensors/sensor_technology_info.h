#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Where a logical sensor sits: its physical device, mounting place and DALI line. Every key is
// written, null included.
struct SensorTechnologyInfo
{
    std::optional<QString> deviceId {};
    std::optional<QString> type {};
    std::optional<QString> location {};
    std::optional<QString> url {};
    std::optional<QString> interfaceId {};
    std::optional<QString> extendedDeviceId {};

    static constexpr std::string_view recordName = "SensorTechnologyInfo";
    static auto fields()
    {
        using R = SensorTechnologyInfo;
        return std::tuple {
            nullable("deviceId", &R::deviceId),
            nullable("type", &R::type),
            nullable("location", &R::location),
            nullable("url", &R::url),
            nullable("interfaceId", &R::interfaceId),
            nullable("extendedDeviceId", &R::extendedDeviceId),
        };
    }
};

} // namespace dto
