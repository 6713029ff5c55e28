#include "application/quorvane_system/network_settings/network_settings_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using domain::AddressMode;
using domain::WifiHotspotMode;

} // namespace

NetworkSettingsState::NetworkSettingsState(
    std::optional<domain::NetworkSettings> quorvaneNetworkSettings, DesiredNetworkSettings desired)
    : m_loaded(std::move(quorvaneNetworkSettings))
    , m_desired(std::move(desired))
{
}

NetworkSettingsState NetworkSettingsState::initial()
{
    return NetworkSettingsState(
        std::nullopt, DesiredNetworkSettings::fromLoaded(std::nullopt, std::nullopt, false));
}

NetworkSettingsState NetworkSettingsState::loading()
{
    return NetworkSettingsState(
        std::nullopt, DesiredNetworkSettings::fromLoaded(std::nullopt, std::nullopt, true));
}

NetworkSettingsState NetworkSettingsState::data(domain::NetworkSettings settings)
{
    DesiredNetworkSettings desired = DesiredNetworkSettings::fromLoaded(settings, std::nullopt, false);
    return NetworkSettingsState(std::move(settings), std::move(desired));
}

NetworkSettingsState NetworkSettingsState::error(domain::DomainError error)
{
    return NetworkSettingsState(std::nullopt, DesiredNetworkSettings::fromLoaded(std::nullopt, error, false));
}

NetworkSettingsState NetworkSettingsState::reset(const NetworkSettingsState& state)
{
    return NetworkSettingsState(state.m_loaded,
        DesiredNetworkSettings::fromLoaded(state.m_loaded, state.m_desired.error, state.m_desired.isLoading));
}

NetworkSettingsState NetworkSettingsState::withDesired(DesiredNetworkSettings desired) const
{
    return NetworkSettingsState(m_loaded, std::move(desired));
}

const domain::NetworkHotspotSettings* NetworkSettingsState::loadedHotspot() const
{
    return m_loaded && m_loaded->hotspotSettings() ? &*m_loaded->hotspotSettings() : nullptr;
}

bool NetworkSettingsState::activeWifiChanged() const
{
    return loadedHotspot() && m_desired.wifiEnabled != m_loaded->hasActiveWifi().value_or(false);
}

bool NetworkSettingsState::wifiChannelChanged() const
{
    const auto* hotspot = loadedHotspot();
    return hotspot && m_desired.hotspotMode == WifiHotspotMode::hotspot
        && m_desired.wifiChannel != hotspot->wifiChannel();
}

bool NetworkSettingsState::isNowClientMode() const
{
    const auto* hotspot = loadedHotspot();
    return hotspot && m_desired.hotspotMode == WifiHotspotMode::client && hotspot->enabled();
}

bool NetworkSettingsState::isNowHotspotMode() const
{
    const auto* hotspot = loadedHotspot();
    return hotspot && m_desired.hotspotMode == WifiHotspotMode::hotspot && !hotspot->enabled();
}

bool NetworkSettingsState::requiresReboot() const
{
    return isNowHotspotMode() || isNowClientMode() || wifiChannelChanged() || activeWifiChanged();
}

bool NetworkSettingsState::wifiAddressModeChanged() const
{
    const auto* hotspot = loadedHotspot();
    if (!hotspot)
        return false;
    const bool usesDhcp = hotspot->client().useDhcp();
    return (m_desired.wifiAddressMode == AddressMode::manually) == usesDhcp;
}

bool NetworkSettingsState::wifiClientAddressChanged() const
{
    const auto* hotspot = loadedHotspot();
    return hotspot && m_desired.wifiClientAddress != hotspot->client().address();
}

bool NetworkSettingsState::wifiClientSsidChanged() const
{
    const auto* hotspot = loadedHotspot();
    return hotspot && m_desired.wifiClientSsid && *m_desired.wifiClientSsid != hotspot->client().ssid();
}

bool NetworkSettingsState::clientSettingsChanged() const
{
    const auto* hotspot = loadedHotspot();
    if (!hotspot)
        return false;
    return wifiAddressModeChanged() || wifiClientAddressChanged()
        || (m_desired.wifiClientPassword && !hotspot->client().connected()) || wifiClientSsidChanged();
}

bool NetworkSettingsState::requiresWifiClientPassword() const
{
    const auto* hotspot = loadedHotspot();
    if (!hotspot || m_desired.wifiClientPassword)
        return false;
    if (m_desired.hotspotMode == WifiHotspotMode::client && hotspot->enabled())
        return true;
    if (wifiAddressModeChanged())
        return true;
    return m_desired.wifiAddressMode == AddressMode::manually && wifiClientAddressChanged();
}

bool NetworkSettingsState::isConnectedToHotspot(const QString& name) const
{
    const auto* hotspot = loadedHotspot();
    return hotspot && hotspot->client().ssid() == name && hotspot->client().connected();
}

int NetworkSettingsState::getNumberOfInterfaces() const
{
    return m_desired.interfaces ? int(m_desired.interfaces->size()) : 0;
}

NetworkSettingsState NetworkSettingsState::setHotspotClientMode(WifiHotspotMode mode) const
{
    DesiredNetworkSettings desired = m_desired;
    desired.hotspotMode = mode;
    NetworkSettingsState changed = withDesired(std::move(desired));
    changed.m_desired.enableSaveButton = changed.hasEdits();
    return changed;
}

bool NetworkSettingsState::hasEdits() const
{
    return m_loaded
        && m_desired.editsDifferFrom(DesiredNetworkSettings::fromLoaded(m_loaded, std::nullopt, false));
}

QString NetworkSettingsState::toString() const
{
    return foundation::TextForm(QStringLiteral("NetworkSettingsState"))
        .field(QStringLiteral("quorvaneNetworkSettings"), m_loaded)
        .field(QStringLiteral("desiredNetworkSettings"), m_desired)
        .toString();
}

} // namespace app
