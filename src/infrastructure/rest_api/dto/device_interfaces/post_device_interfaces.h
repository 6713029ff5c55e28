#pragma once

#include "infrastructure/rest_api/dto/device_interfaces/post_device_interface.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

namespace dto {

// Body of POST "rest/mods/dali/ethernet": the gateway lanes to use, all in one request.
struct PostDeviceInterfaces
{
    QList<PostDeviceInterface> interfaces {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "PostDeviceInterfaces";
    static auto fields()
    {
        return std::tuple {
            required("ethernetDevicesToUse", &PostDeviceInterfaces::interfaces).named("interfaces")
        };
    }
};

} // namespace dto
