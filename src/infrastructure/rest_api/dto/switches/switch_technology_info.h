#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Where a push-button input sits: its physical device (by `url`), mounting place and DALI line.
struct SwitchTechnologyInfo
{
    QString location {};
    QString type {};
    QString url {};
    std::optional<QString> interfaceId {};

    static constexpr std::string_view recordName = "SwitchTechnologyInfo";
    static auto fields()
    {
        return std::tuple {
            defaulted("location", &SwitchTechnologyInfo::location),
            defaulted("type", &SwitchTechnologyInfo::type),
            defaulted("url", &SwitchTechnologyInfo::url),
            nullable("interfaceId", &SwitchTechnologyInfo::interfaceId),
        };
    }
};

} // namespace dto
