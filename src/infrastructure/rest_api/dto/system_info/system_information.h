/*
 * Gathers hardware, application and operating system into the one answer from which
 * firmwareEditionOf() picks the edition. The first two are defaulted, so their absence shows only
 * as default values, while a missing operating system stays visible as an empty optional. named()
 * gives each capitalised key its member's spelling.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/system_info/application.h"
#include "infrastructure/rest_api/dto/system_info/hardware.h"
#include "infrastructure/rest_api/dto/system_info/operating_system.h"

#include <optional>

namespace dto {

// Answer of GET "rest/system". Its keys start with a capital letter.
struct SystemInformation
{
    Hardware hardware {};
    Application application {};
    std::optional<OperatingSystem> operatingSystem {};

    static constexpr std::string_view recordName = "SystemInformation";
    static auto fields()
    {
        return std::tuple {
            defaulted("Hardware", &SystemInformation::hardware).named("hardware"),
            defaulted("Application", &SystemInformation::application).named("application"),
            nullable("OperatingSystem", &SystemInformation::operatingSystem).named("operatingSystem"),
        };
    }
};

} // namespace dto
