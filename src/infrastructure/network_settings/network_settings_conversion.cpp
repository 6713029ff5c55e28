#include "infrastructure/network_settings/network_settings_conversion.h"

#include <algorithm>

namespace infra {
namespace {

const QString kDhcp = QStringLiteral("dhcp");

domain::NetworkClient clientOf(const dto::NetworkClientData& client)
{
    const domain::NetworkAddress address(
        { .address = client.ip, .netmask = client.subnet, .gateway = client.gateway });
    return domain::NetworkClient({
        .connected = client.connected,
        .ssid = client.ssid,
        .gateway = client.gateway,
        .netmask = client.subnet,
        .useDhcp = client.ipMode == kDhcp,
        .address = address,
    });
}

QList<domain::NetworkHotspot> availableNetworksOf(const dto::NetworkClientData& client)
{
    QList<domain::NetworkHotspot> networks;
    for (const dto::AvailableNetwork& network : client.networks)
        networks.append(domain::NetworkHotspot(network.ssid, static_cast<int>(network.signalQuality)));
    const std::optional<QString> joined
        = client.connected ? std::optional<QString>(client.ssid) : std::nullopt;
    // A strict weak order: networks of the joined name tie with each other, as do equal qualities.
    std::ranges::stable_sort(
        networks, [&joined](const domain::NetworkHotspot& a, const domain::NetworkHotspot& b) {
            const bool aJoined = a.name() == joined;
            const bool bJoined = b.name() == joined;
            if (aJoined != bJoined)
                return aJoined;
            return a.signalQuality() > b.signalQuality();
        });
    return networks;
}

std::optional<domain::NetworkAddress> ethernetAddressOf(const dto::EthernetSettings& ethernet)
{
    const bool usable = ethernet.addressEntries && !ethernet.addressEntries->isEmpty() && ethernet.gateway;
    if (!usable || !ethernet.dnsServers)
        return std::nullopt;
    const dto::EthernetAddress& first = ethernet.addressEntries->first();
    if (!first.address || !first.netmask)
        return std::nullopt;
    return domain::NetworkAddress({
        .address = *first.address,
        .netmask = *first.netmask,
        .gateway = ethernet.gateway,
        .broadcast = first.broadcast,
        .dnsServer = ethernet.dnsServers->isEmpty() ? QString() : ethernet.dnsServers->first(),
    });
}

bool isListed(const QString& name)
{
    return name != u"lo" && !name.startsWith(u"tunl") && !name.startsWith(u"ip6");
}

domain::NetworkInterfaceSettings interfaceOf(const dto::NetworkInterface& interface)
{
    std::optional<domain::NetworkAddress> address;
    if (!interface.addressEntries.isEmpty()) {
        const dto::NetworkInterfaceAddressEntry& first = interface.addressEntries.first();
        address = domain::NetworkAddress(
            { .address = first.address, .netmask = first.netmask, .broadcast = first.broadcast });
    }
    return domain::NetworkInterfaceSettings({
        .name = interface.name,
        .useDhcp = interface.mode.role == u"DHCPClient",
        .address = address,
        .enableDhcpServer = interface.mode.role == u"DHCPServer",
    });
}

std::optional<QString> unlessEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

domain::NetworkHotspotSettings hotspotSettingsOf(
    const dto::NetworkHotspot& hotspot, const dto::NetworkClientData& client)
{
    return domain::NetworkHotspotSettings({
        // Wi-Fi on and not joined to another network: the access point is up.
        .enabled = !hotspot.shutOffDelayActive && !client.connected,
        .availableHotspots = availableNetworksOf(client),
        .wifiChannel = static_cast<int>(hotspot.channel),
        .client = clientOf(client),
    });
}

domain::NetworkEthernetSettings ethernetSettingsOf(const dto::EthernetSettings& ethernet)
{
    return domain::NetworkEthernetSettings({ domain::NetworkInterfaceSettings({
        .name = QStringLiteral("eth0"),
        .useDhcp = ethernet.mode == kDhcp,
        .address = ethernetAddressOf(ethernet),
    }) });
}

domain::NetworkEthernetSettings interfaceSettingsOf(const dto::NetworkInterfacesData& interfaces)
{
    QList<domain::NetworkInterfaceSettings> listed;
    for (const dto::NetworkInterface& interface : interfaces.interfaces) {
        if (isListed(interface.name))
            listed.append(interfaceOf(interface));
    }
    return domain::NetworkEthernetSettings(listed);
}

dto::NetworkInterfacesDataOutput interfacesOutputOf(const domain::NetworkInterfaceSettings& settings)
{
    dto::NetworkInterfaceMode mode;
    if (settings.enableDhcpServer().value_or(false)) {
        mode.role = QStringLiteral("DHCPServer");
    } else if (settings.useDhcp()) {
        mode.role = QStringLiteral("DHCPClient");
    } else if (!settings.address()) {
        mode.role = QStringLiteral("NoConfig");
    } else {
        // The netmask has no place in this request.
        const domain::NetworkAddress& address = *settings.address();
        mode.role = QStringLiteral("StaticIP");
        mode.config
            = dto::NetworkInterfaceModeConfig { address.address(), address.dnsServer(), address.gateway() };
    }
    return dto::NetworkInterfacesDataOutput { settings.name(), mode };
}

dto::EthernetSettingsOutput ethernetOutputOf(const domain::NetworkInterfaceSettings& settings)
{
    dto::EthernetSettingsOutput output;
    output.mode = settings.useDhcp() ? kDhcp : QStringLiteral("static");
    if (const auto& address = settings.address()) {
        output.address = address->address();
        output.netmask = address->netmask();
        output.gateway = address->gateway();
        if (address->dnsServer())
            output.dnsServers = QList<QString> { *address->dnsServer() };
    }
    return output;
}

dto::NetworkClientOutput clientOutputOf(
    QString networkName, QString password, QString address, QString netmask, QString gateway)
{
    return dto::NetworkClientOutput { std::move(networkName), std::move(password), unlessEmpty(address),
        unlessEmpty(netmask), unlessEmpty(gateway) };
}

} // namespace infra
