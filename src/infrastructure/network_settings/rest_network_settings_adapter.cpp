/*
 * Turns the settings operations of a connected controller into REST requests and turns the answers
 * back into domain settings. Reading picks its requests by the controller's kind and features,
 * collects the answers in one Records value and converts them in a single step at the end. Writing
 * sends an output record, and for apex interfaces and for joining a Wi-Fi network a second request
 * puts the stored values into effect. Renaming and reloading the hotspot also go through the
 * connection adapter, since both can change or end the session. Except in setHostname, a failed
 * request reaches the caller as it was thrown.
 */
#include "infrastructure/network_settings/rest_network_settings_adapter.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/network_settings/network_settings_conversion.h"

namespace infra {
namespace {

using NetworkApi = std::shared_ptr<INetworkRestApi>;
using ConnectionAdapter = std::shared_ptr<domain::QuorvaneConnectionAdapter>;

// An empty member means that its request was not made for this kind of controller; a request that
// fails throws before settingsOf is reached.
struct Records
{
    std::optional<dto::NetworkHotspot> hotspot;
    std::optional<dto::NetworkClientData> client;
    std::optional<dto::EthernetSettings> ethernet;
    std::optional<dto::NetworkInterfacesData> interfaces;
};

domain::NetworkSettings settingsOf(const Records& records)
{
    domain::NetworkSettings::Fields fields;
    // The hotspot part needs both answers, so one without the other leaves the Wi-Fi fields at
    // their defaults.
    if (records.hotspot && records.client) {
        fields.hasActiveWifi = !records.hotspot->shutOffDelayActive;
        fields.hotspotSettings = hotspotSettingsOf(*records.hotspot, *records.client);
    }
    // The Ethernet answer wins when both are there; the interfaces fill the same field only in its
    // absence.
    if (records.ethernet)
        fields.ethernetSettings = ethernetSettingsOf(*records.ethernet);
    else if (records.interfaces)
        fields.ethernetSettings = interfaceSettingsOf(*records.interfaces);
    return domain::NetworkSettings(std::move(fields));
}

dto::NetworkHotspotOutput hotspotName(const QString& name)
{
    // Only the name is assigned; the channel and the shut-off delay keep the defaults of a fresh
    // record. hotspotChannel works the same way.
    dto::NetworkHotspotOutput output;
    output.name = name;
    return output;
}

dto::NetworkHotspotOutput hotspotChannel(int channel)
{
    dto::NetworkHotspotOutput output;
    output.channel = channel;
    return output;
}

// Wi-Fi is switched off by the access point's shut-off delay.
dto::NetworkHotspotOutput wifiActivation(bool active)
{
    dto::NetworkHotspotOutput output;
    output.shutOffDelayActive = !active;
    // The delay goes out in both directions: wifiActivation(false) sends an active delay of 10
    // minutes, wifiActivation(true) an inactive one with the same 10.
    output.shutOffDelayMinutes = 10;
    return output;
}

QCoro::Task<> reloadHotspotOf(NetworkApi networkApi, ConnectionAdapter connectionAdapter)
{
    // The reload restarts the access point the computer may be on; its answer may never come and is
    // not reported.
    foundation::fireAndForget(foundation::attempt(networkApi->reloadHotspot()));
    // Runs without waiting for the reload's answer, so a lost reply cannot hold up the end of the
    // session.
    auto disconnecting = connectionAdapter->disconnect();
    co_await std::move(disconnecting);
}

// The shared pointers and the name are taken by value, so the coroutine's frame keeps them alive
// across its suspensions. A failure at any step skips the later ones but undoes nothing: if the
// hotspot request fails, the controller already has its new host name.
QCoro::Task<> renameController(std::shared_ptr<ISystemRestApi> systemApi, NetworkApi networkApi,
    ConnectionAdapter connectionAdapter, QString hostname)
{
    auto putting = systemApi->putHostname(hostname);
    co_await std::move(putting);
    // Only after the controller accepted the name, so a refused rename leaves the local record as
    // it was.
    connectionAdapter->updateHostname(hostname);
    // Read again after the update, because the wait above may have outlived the session; null then
    // ends the rename quietly.
    const auto renamed = connectionAdapter->connectedQuorvane();
    // The hotspot takes the new name, and is restarted for it, only when the computer is connected
    // through the controller's own access point.
    if (!renamed || !renamed->isConnectedToOwnAccessPoint())
        co_return;
    auto renamingHotspot = networkApi->putNetworkHotspot(hotspotName(hostname));
    co_await std::move(renamingHotspot);
    auto reloading = reloadHotspotOf(networkApi, connectionAdapter);
    co_await std::move(reloading);
}

} // namespace

RestNetworkSettingsAdapter::RestNetworkSettingsAdapter(
    std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter,
    std::shared_ptr<ISystemRestApi> systemApi, std::shared_ptr<INetworkRestApi> networkApi)
    : m_connectionAdapter(std::move(connectionAdapter))
    , m_systemApi(std::move(systemApi))
    , m_networkApi(std::move(networkApi))
{
}

std::shared_ptr<const domain::Quorvane> RestNetworkSettingsAdapter::connected() const
{
    auto record = m_connectionAdapter->connectedQuorvane();
    if (!record)
        throw std::logic_error("network settings need a connected controller");
    return record;
}

QCoro::Task<domain::NetworkSettings> RestNetworkSettingsAdapter::getNetworkSettings()
{
    // One record decides all branches below, even if the connection changes while a request is
    // awaited. Without a session this throws before the first request.
    const auto controller = connected();
    const auto networkApi = m_networkApi;
    Records records;
    if (controller->isWifi() || controller->isWifiDr()) {
        auto readingHotspot = networkApi->getNetworkHotspot();
        records.hotspot = co_await std::move(readingHotspot);
        auto readingClient = networkApi->getNetworkClient();
        records.client = co_await std::move(readingClient);
    }
    // A controller for which isWifiDr holds passes both this test and the one above, giving three
    // requests in turn: hotspot, client, Ethernet. One for which only isLanDr holds skips the
    // first two.
    if (controller->isWifiDr() || controller->isLanDr()) {
        auto readingEthernet = networkApi->getEthernetSettings();
        records.ethernet = co_await std::move(readingEthernet);
    }
    if (controller->features().contains(domain::QuorvaneFeature::apex)) {
        auto readingInterfaces = networkApi->getNetworkInterfaces();
        records.interfaces = co_await std::move(readingInterfaces);
    }
    co_return settingsOf(records);
}

QCoro::Task<> RestNetworkSettingsAdapter::setHostname(domain::Hostname hostname)
{
    if (connected()->features().contains(domain::QuorvaneFeature::apex))
        throw domain::DomainErrorException(domain::DomainError::unsupported);
    // The attempt holds back whatever the rename throws, so that callers see one technicalError
    // whichever of its steps failed.
    auto renaming = foundation::attempt(
        renameController(m_systemApi, m_networkApi, m_connectionAdapter, hostname.text()));
    const auto renamed = co_await std::move(renaming);
    if (renamed.failed())
        throw domain::DomainErrorException(domain::DomainError::technicalError);
}

QCoro::Task<> RestNetworkSettingsAdapter::reloadHotspot()
{
    return reloadHotspotOf(m_networkApi, m_connectionAdapter);
}

QCoro::Task<> RestNetworkSettingsAdapter::updateNetworkInterfaceSettings(
    domain::NetworkInterfaceSettings settings)
{
    const auto networkApi = m_networkApi;
    // Without the apex feature a single request carries the settings, and there is no separate
    // apply.
    if (!connected()->features().contains(domain::QuorvaneFeature::apex)) {
        auto putting = networkApi->putEthernetSettings(ethernetOutputOf(settings));
        co_await std::move(putting);
        co_return;
    }
    auto putting = networkApi->putNetworkInterfaces(interfacesOutputOf(settings));
    co_await std::move(putting);
    // Must follow the accepted settings; if the request above throws, nothing is applied.
    auto applying = networkApi->postNetworkInterfacesApply();
    co_await std::move(applying);
}

QCoro::Task<> RestNetworkSettingsAdapter::connectToWifiNetwork(
    QString networkName, QString password, QString address, QString netmask, QString gateway)
{
    const auto networkApi = m_networkApi;
    // The configuration is stored first because the connect request carries no network of its own;
    // a refused configuration means no connection attempt.
    auto putting = networkApi->putNetworkClientConfiguration(
        clientOutputOf(networkName, password, address, netmask, gateway));
    co_await std::move(putting);
    auto connecting = networkApi->postNetworkClientConnect();
    co_await std::move(connecting);
}

QCoro::Task<> RestNetworkSettingsAdapter::disconnectFromWifiNetwork()
{
    return m_networkApi->postNetworkClientDisconnect();
}

QCoro::Task<> RestNetworkSettingsAdapter::setWifiChannel(int channel)
{
    return m_networkApi->putNetworkHotspot(hotspotChannel(channel));
}

QCoro::Task<> RestNetworkSettingsAdapter::setAcivateWifi(bool active)
{
    return m_networkApi->putNetworkHotspot(wifiActivation(active));
}

} // namespace infra
