#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Whether the controller sends live events for a resource; most list and state resources carry it
// under "eventSupport". Lenient: an absent "active" reads as false.
struct EventSupport
{
    bool active = false;

    static constexpr std::string_view recordName = "EventSupport";
    static auto fields() { return std::tuple { defaulted("active", &EventSupport::active) }; }
};

} // namespace dto
