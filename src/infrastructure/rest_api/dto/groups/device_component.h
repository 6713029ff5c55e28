#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Writes like EventSupport, but "active" is required.
struct DeviceComponent
{
    bool active = false;

    static constexpr std::string_view recordName = "DeviceComponent";
    static auto fields() { return std::tuple { required("active", &DeviceComponent::active) }; }
};

} // namespace dto
