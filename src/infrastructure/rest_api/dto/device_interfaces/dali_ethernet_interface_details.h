#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One DALI lane of one Ethernet DALI gateway; `port` 9001 or 9002 names the gateway's first or second lane.
struct DaliEthernetInterfaceDetails
{
    QString name {};
    bool currentlyInUse = false;
    QString currentlyInUseBy {};
    QString ipAddress {};
    qint64 port = 0;
    QString macAddress {};
    bool manualEntry = false;
    QString baseTechUrl {};
    QString hostname {};

    static constexpr std::string_view recordName = "DaliEthernetInterfaceDetails";
    static auto fields()
    {
        using R = DaliEthernetInterfaceDetails;
        return std::tuple {
            required("name", &R::name),
            required("currentlyInUse", &R::currentlyInUse),
            required("currentlyInUseBy", &R::currentlyInUseBy),
            required("ipAddress", &R::ipAddress),
            required("port", &R::port),
            required("macAddress", &R::macAddress),
            required("manualEntry", &R::manualEntry),
            defaulted("baseTechUrl", &R::baseTechUrl),
            defaulted("hostname", &R::hostname),
        };
    }
};

} // namespace dto
