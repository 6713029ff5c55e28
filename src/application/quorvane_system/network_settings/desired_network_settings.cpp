#include "application/quorvane_system/network_settings/desired_network_settings.h"

#include "foundation/text/text_form.h"

#include <tuple>

namespace app {
namespace {

using domain::AddressMode;
using domain::WifiHotspotMode;

auto editableFields(const DesiredNetworkSettings& settings)
{
    return std::tie(settings.wifiEnabled, settings.hotspotMode, settings.wifiChannel,
        settings.wifiAddressMode, settings.wifiClientAddress, settings.wifiClientSsid, settings.interfaces,
        settings.wifiClientPassword);
}

} // namespace

DesiredNetworkSettings DesiredNetworkSettings::fromLoaded(
    const std::optional<domain::NetworkSettings>& loaded, std::optional<domain::DomainError> error,
    bool isLoading)
{
    DesiredNetworkSettings desired;
    desired.error = error;
    desired.isLoading = isLoading;
    if (!loaded)
        return desired;
    desired.wifiEnabled = loaded->hasActiveWifi().value_or(false);
    if (const auto& ethernet = loaded->ethernetSettings())
        desired.interfaces = ethernet->interfaces();
    const auto& hotspot = loaded->hotspotSettings();
    if (!hotspot)
        return desired;
    const domain::NetworkClient& client = hotspot->client();
    desired.hotspotMode = client.connected() ? WifiHotspotMode::client : WifiHotspotMode::hotspot;
    desired.wifiChannel = hotspot->wifiChannel();
    desired.wifiAddressMode = client.useDhcp() ? AddressMode::dhcp : AddressMode::manually;
    desired.wifiClientAddress = client.address();
    if (client.connected())
        desired.wifiClientSsid = client.ssid();
    return desired;
}

bool DesiredNetworkSettings::editsDifferFrom(const DesiredNetworkSettings& other) const
{
    return editableFields(*this) != editableFields(other);
}

QString DesiredNetworkSettings::toString() const
{
    const std::optional<QString> hiddenPassword
        = wifiClientPassword ? std::optional<QString>(QStringLiteral("***")) : std::nullopt;
    return foundation::TextForm(QStringLiteral("DesiredNetworkSettings"))
        .field(QStringLiteral("isLoading"), isLoading)
        .field(QStringLiteral("isSaving"), isSaving)
        .field(QStringLiteral("error"), error)
        .field(QStringLiteral("wifiEnabled"), wifiEnabled)
        .field(QStringLiteral("hotspotMode"), hotspotMode)
        .field(QStringLiteral("wifiChannel"), wifiChannel)
        .field(QStringLiteral("wifiAddressMode"), wifiAddressMode)
        .field(QStringLiteral("wifiClientAddress"), wifiClientAddress)
        .field(QStringLiteral("enableSaveButton"), enableSaveButton)
        .field(QStringLiteral("reconnectRequired"), reconnectRequired)
        .field(QStringLiteral("wifiClientSsid"), wifiClientSsid)
        .field(QStringLiteral("interfaces"), interfaces)
        .field(QStringLiteral("wifiClientPassword"), hiddenPassword)
        .toString();
}

} // namespace app
