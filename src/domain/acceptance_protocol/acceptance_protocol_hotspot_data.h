#pragma once

#include <QString>

namespace domain {

// The controller's Wi-Fi as the report shows it: the network it is in as a client, else its own hotspot.
struct AcceptanceProtocolHotspotData
{
    QString ssid {};
    bool isWifiActive = false;
    QString mode {}; // "Client" or "Hotspot"
    bool isDhcpActive = false;
    QString ipAddress {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolHotspotData&, const AcceptanceProtocolHotspotData&)
        = default;
};

} // namespace domain
