/*
 * Maps one sensor entry of a group to and from JSON through the table in fields(); id, type and
 * url are required, while name may be null and is then still written.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// A sensor as a member of a sensor group.
struct SensorDevice
{
    QString id {};
    QString type {};
    QString url {};
    std::optional<QString> name {};

    static constexpr std::string_view recordName = "SensorDevice";
    static auto fields()
    {
        return std::tuple {
            required("id", &SensorDevice::id),
            required("type", &SensorDevice::type),
            required("url", &SensorDevice::url),
            nullable("name", &SensorDevice::name),
        };
    }
};

} // namespace dto
