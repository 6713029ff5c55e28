#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/quorvane_system/network_settings/address_mode.h"
#include "domain/quorvane_system/network_settings/network_address.h"
#include "domain/quorvane_system/network_settings/network_interface_settings.h"
#include "domain/quorvane_system/network_settings/network_settings.h"
#include "domain/quorvane_system/network_settings/wifi_hotspot_mode.h"

#include <QList>
#include <QString>

#include <optional>

namespace app {

// The controller's network settings as the user edits them, with the progress of loading and saving.
struct DesiredNetworkSettings
{
    bool isLoading = false;
    bool isSaving = false;
    // The last load or save failed.
    std::optional<domain::DomainError> error = std::nullopt;
    bool wifiEnabled = false;
    domain::WifiHotspotMode hotspotMode = domain::WifiHotspotMode::hotspot;
    // 0 = automatic.
    int wifiChannel = 0;
    domain::AddressMode wifiAddressMode = domain::AddressMode::dhcp;
    std::optional<domain::NetworkAddress> wifiClientAddress = std::nullopt;
    bool enableSaveButton = false;
    // A save was written; the user has to connect again.
    bool reconnectRequired = false;
    std::optional<QString> wifiClientSsid = std::nullopt;
    std::optional<QList<domain::NetworkInterfaceSettings>> interfaces = std::nullopt;
    // Never taken from the controller; hidden from the text form.
    std::optional<QString> wifiClientPassword = std::nullopt;

    // The editable fields as `loaded` has them, with the given error and loading flag.
    static DesiredNetworkSettings fromLoaded(const std::optional<domain::NetworkSettings>& loaded,
        std::optional<domain::DomainError> error, bool isLoading);

    // Whether the editable fields differ from `other`'s.
    bool editsDifferFrom(const DesiredNetworkSettings& other) const;

    QString toString() const;

    friend bool operator==(const DesiredNetworkSettings&, const DesiredNetworkSettings&) = default;
};

} // namespace app
