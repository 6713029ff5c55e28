#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// One member of a light group; the type "emergencylight" marks an emergency light.
struct Device
{
    QString id {};
    QString type {};
    std::optional<QString> name {};

    static constexpr std::string_view recordName = "Device";
    static auto fields()
    {
        return std::tuple {
            required("id", &Device::id),
            required("type", &Device::type),
            nullable("name", &Device::name).whenSet(),
        };
    }
};

} // namespace dto
