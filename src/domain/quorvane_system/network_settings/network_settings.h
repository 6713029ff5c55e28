#pragma once

#include "domain/quorvane_system/network_settings/network_ethernet_settings.h"
#include "domain/quorvane_system/network_settings/network_hotspot_settings.h"

#include <optional>

namespace domain {

// The controller's network settings as a whole; parts the controller does not offer are empty.
class NetworkSettings
{
public:
    struct Fields
    {
        std::optional<bool> hasActiveWifi = std::nullopt;
        std::optional<NetworkHotspotSettings> hotspotSettings = std::nullopt;
        std::optional<NetworkEthernetSettings> ethernetSettings = std::nullopt;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    explicit NetworkSettings(Fields fields);

    // The controller's Wi-Fi is switched on; empty when it has no Wi-Fi.
    std::optional<bool> hasActiveWifi() const { return m_fields.hasActiveWifi; }
    const std::optional<NetworkHotspotSettings>& hotspotSettings() const { return m_fields.hotspotSettings; }
    const std::optional<NetworkEthernetSettings>& ethernetSettings() const
    {
        return m_fields.ethernetSettings;
    }

    QString toString() const;

    friend bool operator==(const NetworkSettings&, const NetworkSettings&) = default;

private:
    Fields m_fields;
};

size_t qHash(const NetworkSettings& settings, size_t seed = 0) noexcept;

} // namespace domain
