/*
 * Describes the operating system through version texts and a nested memory record. Every entry is
 * nullable without whenSet(), so unset members are written as null instead of being left out.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/system_info/memory.h"

#include <QString>

#include <optional>

namespace dto {

// The controller's operating system; version is the firmware version text.
struct OperatingSystem
{
    std::optional<QString> version {};
    std::optional<QString> versionBuild {};
    std::optional<QString> versionConfig {};
    std::optional<QString> versionMajor {};
    // No value means that no memory data was given, whereas a Memory full of zeros can come from
    // an object without its keys.
    std::optional<Memory> memory {};

    static constexpr std::string_view recordName = "OperatingSystem";
    static auto fields()
    {
        return std::tuple {
            nullable("version", &OperatingSystem::version),
            nullable("versionBuild", &OperatingSystem::versionBuild),
            nullable("versionConfig", &OperatingSystem::versionConfig),
            nullable("versionMajor", &OperatingSystem::versionMajor),
            nullable("memory", &OperatingSystem::memory),
        };
    }
};

} // namespace dto
