#pragma once

#include "domain/quorvane_system/network_settings/network_client.h"
#include "domain/quorvane_system/network_settings/network_hotspot.h"

#include <QList>

namespace domain {

// The controller's Wi-Fi as access point and as client.
class NetworkHotspotSettings
{
public:
    struct Fields
    {
        bool enabled = false;
        QList<NetworkHotspot> availableHotspots = {};
        int wifiChannel = 0;
        NetworkClient client = NetworkClient({});

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    explicit NetworkHotspotSettings(Fields fields);

    // The controller runs its own access point.
    bool enabled() const { return m_fields.enabled; }
    // The network the client is connected to first, then by falling signal quality.
    const QList<NetworkHotspot>& availableHotspots() const { return m_fields.availableHotspots; }
    // 0 = chosen automatically, 1 to 13 = that channel.
    int wifiChannel() const { return m_fields.wifiChannel; }
    const NetworkClient& client() const { return m_fields.client; }

    QString toString() const;

    friend bool operator==(const NetworkHotspotSettings&, const NetworkHotspotSettings&) = default;

private:
    Fields m_fields;
};

size_t qHash(const NetworkHotspotSettings& settings, size_t seed = 0) noexcept;

} // namespace domain
