#pragma once

#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_details.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/mods/dali/ethernet": the gateway lanes found and those in use.
struct DaliEthernetInterfaceDetailsList
{
    QList<DaliEthernetInterfaceDetails> availableInstances {};
    QList<DaliEthernetInterfaceDetails> interfacesInUse {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "DaliEthernetInterfaceDetailsList";
    static auto fields()
    {
        using R = DaliEthernetInterfaceDetailsList;
        return std::tuple {
            required("availableInstances", &R::availableInstances),
            required("interfacesInUse", &R::interfacesInUse),
            nullable("eventSupport", &R::eventSupport),
        };
    }
};

} // namespace dto
