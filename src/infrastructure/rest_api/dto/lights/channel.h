/*
 * Describes one channel much as a light describes itself: id and type are required, the rest is
 * optional and left out while unset. All six keys also occur in Light, but a channel holds no
 * channels of its own, so the nesting ends here.
 */
#pragma once

#include "infrastructure/rest_api/dto/lights/light_technology_info.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// One channel (cold or warm white) of a virtual tunable-white light.
struct Channel
{
    QString id {};
    QString type {};
    std::optional<QString> name {};
    std::optional<QString> url {};
    std::optional<LightTechnologyInfo> technologyInfo {};
    std::optional<QString> urlTech {};

    static constexpr std::string_view recordName = "Channel";
    static auto fields()
    {
        return std::tuple {
            required("id", &Channel::id),
            required("type", &Channel::type),
            nullable("name", &Channel::name).whenSet(),
            nullable("url", &Channel::url).whenSet(),
            nullable("technologyInfo", &Channel::technologyInfo).whenSet(),
            nullable("urlTech", &Channel::urlTech).whenSet(),
        };
    }
};

} // namespace dto
