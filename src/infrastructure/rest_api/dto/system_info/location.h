#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The controller's geographic position in decimal degrees, with its own texts for today's sun times.
struct Location
{
    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<QString> localSunRiseToday {};
    std::optional<QString> localSunSetToday {};

    static constexpr std::string_view recordName = "Location";
    static auto fields()
    {
        return std::tuple {
            required("latitude", &Location::latitude),
            required("longitude", &Location::longitude),
            nullable("localSunRiseToday", &Location::localSunRiseToday).whenSet(),
            nullable("localSunSetToday", &Location::localSunSetToday).whenSet(),
        };
    }
};

} // namespace dto
