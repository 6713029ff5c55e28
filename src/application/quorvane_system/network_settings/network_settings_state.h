#pragma once

#include "application/quorvane_system/network_settings/desired_network_settings.h"

#include <optional>

namespace app {

// The controller's network settings twice: as last loaded and as edited. The derived values compare the
// two; all are false while nothing with access-point settings is loaded.
class NetworkSettingsState
{
public:
    NetworkSettingsState(
        std::optional<domain::NetworkSettings> quorvaneNetworkSettings, DesiredNetworkSettings desired);

    static NetworkSettingsState initial();
    static NetworkSettingsState loading();
    static NetworkSettingsState data(domain::NetworkSettings settings);
    // The loaded settings are dropped, so the page loads them again.
    static NetworkSettingsState error(domain::DomainError error);
    // The edits dropped: the desired settings as `state` loaded them.
    static NetworkSettingsState reset(const NetworkSettingsState& state);

    const std::optional<domain::NetworkSettings>& quorvaneNetworkSettings() const { return m_loaded; }
    const DesiredNetworkSettings& desiredNetworkSettings() const { return m_desired; }
    NetworkSettingsState withDesired(DesiredNetworkSettings desired) const;

    bool activeWifiChanged() const;
    bool wifiChannelChanged() const;
    // The client is wanted while the access point runs.
    bool isNowClientMode() const;
    // The access point is wanted while it does not run.
    bool isNowHotspotMode() const;
    bool requiresReboot() const;
    bool wifiAddressModeChanged() const;
    bool wifiClientAddressChanged() const;
    bool wifiClientSsidChanged() const;
    bool clientSettingsChanged() const;
    // The save needs the password of the client's network first.
    bool requiresWifiClientPassword() const;
    bool isConnectedToHotspot(const QString& name) const;
    int getNumberOfInterfaces() const;
    NetworkSettingsState setHotspotClientMode(domain::WifiHotspotMode mode) const;
    // Whether the edits differ from what was loaded.
    bool hasEdits() const;

    QString toString() const;

    friend bool operator==(const NetworkSettingsState&, const NetworkSettingsState&) = default;

private:
    const domain::NetworkHotspotSettings* loadedHotspot() const;

    std::optional<domain::NetworkSettings> m_loaded;
    DesiredNetworkSettings m_desired;
};

} // namespace app
