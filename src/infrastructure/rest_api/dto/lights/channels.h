#pragma once

#include "infrastructure/rest_api/dto/lights/channel.h"
#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The two channels of a virtual tunable-white light; both are required.
struct Channels
{
    Channel coldwhite {};
    Channel warmwhite {};

    static constexpr std::string_view recordName = "Channels";
    static auto fields()
    {
        return std::tuple {
            required("coldwhite", &Channels::coldwhite),
            required("warmwhite", &Channels::warmwhite),
        };
    }
};

} // namespace dto
