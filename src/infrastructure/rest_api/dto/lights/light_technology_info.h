#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Technology side of a light or channel: kind, location and where it sits on its DALI line.
// The kind "ClusterDevice" marks a virtual device.
struct LightTechnologyInfo
{
    QString type {};
    QString location {};
    QString url {};
    std::optional<QString> interfaceId {};
    std::optional<QString> deviceId {};
    std::optional<QString> extendedDeviceId {};

    static constexpr std::string_view recordName = "LightTechnologyInfo";
    static auto fields()
    {
        using R = LightTechnologyInfo;
        return std::tuple {
            required("type", &R::type),
            required("location", &R::location),
            required("url", &R::url),
            nullable("interfaceId", &R::interfaceId).whenSet(),
            nullable("deviceId", &R::deviceId).whenSet(),
            nullable("extendedDeviceId", &R::extendedDeviceId).whenSet(),
        };
    }
};

} // namespace dto
