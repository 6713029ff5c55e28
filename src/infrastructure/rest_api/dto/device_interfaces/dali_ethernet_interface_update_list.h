#pragma once

#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_update_firmware.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_update_gateway.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/mods/dali/ethernet/update": the newest firmwares and the state of every gateway.
struct DaliEthernetInterfaceUpdateList
{
    QList<DaliEthernetInterfaceUpdateFirmware> firmwares {};
    QList<DaliEthernetInterfaceUpdateGateway> gateways {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "DaliEthernetInterfaceUpdateList";
    static auto fields()
    {
        using R = DaliEthernetInterfaceUpdateList;
        return std::tuple {
            required("firmwares", &R::firmwares),
            required("gateways", &R::gateways),
            nullable("eventSupport", &R::eventSupport),
        };
    }
};

} // namespace dto
