#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The portal's newest firmware version of a line; without a version when the portal names none.
struct RestFirmwareVersion
{
    std::optional<QString> version {};

    static constexpr std::string_view recordName = "RestFirmwareVersion";
    static auto fields()
    {
        return std::tuple {
            nullable("version", &RestFirmwareVersion::version),
        };
    }
};

} // namespace dto
