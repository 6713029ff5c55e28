#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_ethernet_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_hotspot_data.h"

#include <QList>
#include <QString>

#include <optional>

namespace domain {

// The controller's network: Wi-Fi data or wired interfaces, at most one of the two; neither when nothing
// is known.
struct AcceptanceProtocolNetworkData
{
    std::optional<AcceptanceProtocolHotspotData> hotspotData {};
    std::optional<QList<AcceptanceProtocolEthernetData>> ethernetData {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolNetworkData&, const AcceptanceProtocolNetworkData&)
        = default;
};

} // namespace domain
