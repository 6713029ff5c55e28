#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// One gateway lane the controller is to use; a lane added by hand carries the gateway's IP address.
struct PostDeviceInterface
{
    QString macAddress {};
    qint64 port = 0;
    std::optional<QString> ipAddress {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "PostDeviceInterface";
    static auto fields()
    {
        using R = PostDeviceInterface;
        return std::tuple {
            required("macAddress", &R::macAddress),
            required("port", &R::port),
            nullable("ipAddress", &R::ipAddress).whenSet(),
        };
    }
};

} // namespace dto
