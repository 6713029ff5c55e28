#pragma once

#include "infrastructure/rest_api/dto/lights/channels.h"
#include "infrastructure/rest_api/dto/lights/light_technology_info.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// A light as listed under "rest/devices/lights" and as its own detail answer; a virtual light's
// detail carries its channels.
struct Light
{
    QString id {};
    QString type {};
    std::optional<QString> name {};
    std::optional<QString> url {};
    std::optional<LightTechnologyInfo> technologyInfo {};
    std::optional<QString> urlTech {};
    std::optional<bool> isVirtual {};
    std::optional<bool> remoteDevice {};
    std::optional<Channels> channels {};

    std::optional<QString> interfaceId() const
    {
        return technologyInfo ? technologyInfo->interfaceId : std::nullopt;
    }

    // Not given keeps the channels; a given empty optional clears them.
    Light copyWith(std::optional<std::optional<Channels>> newChannels) const
    {
        Light copy = *this;
        if (newChannels)
            copy.channels = *newChannels;
        return copy;
    }

    static constexpr std::string_view recordName = "Light";
    static auto fields()
    {
        return std::tuple {
            required("id", &Light::id),
            required("type", &Light::type),
            nullable("name", &Light::name).whenSet(),
            nullable("url", &Light::url).whenSet(),
            nullable("technologyInfo", &Light::technologyInfo).whenSet(),
            nullable("urlTech", &Light::urlTech).whenSet(),
            nullable("virtual", &Light::isVirtual).whenSet(),
            nullable("remoteDevice", &Light::remoteDevice).whenSet(),
            nullable("channels", &Light::channels).whenSet(),
        };
    }
};

} // namespace dto
