/*
 * Checks the conversions between the REST records for network settings and the domain's settings,
 * in both directions and without a controller. Incoming records are built by small helpers or
 * decoded from JSON text, converted, and compared with domain values. Outgoing settings are
 * converted to records and compared as serialized text, so left-out keys matter as much as present
 * ones. Much of what is checked concerns incomplete input: when an address counts as present, and
 * which keys vanish from a request.
 */
#include "infrastructure/network_settings/network_settings_conversion.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"

#include <gtest/gtest.h>

using domain::NetworkAddress;
using domain::NetworkInterfaceSettings;

namespace {

// Goes through the real JSON decoding, so keys missing from the text reach the conversion just as
// they would from a controller.
template <typename Record> Record read(const char* json)
{
    return dto::fromJson<Record>(dto::decodeJson(json));
}

// Gives compact JSON without spaces. The expected bodies are matched as whole strings, so an extra
// key or another key order fails the test.
template <typename Record> std::string written(const Record& record)
{
    return dto::toJson(record).dump();
}

// Reduces the networks to their names, in order, for tests that care only about sorting.
QStringList namesOf(const QList<domain::NetworkHotspot>& networks)
{
    QStringList names;
    for (const auto& network : networks)
        names.append(network.name());
    return names;
}

// The same for interfaces, where it shows which ones were kept.
QStringList namesOf(const domain::NetworkEthernetSettings& settings)
{
    QStringList names;
    for (const auto& interface : settings.interfaces())
        names.append(interface.name());
    return names;
}

// `wifiOff` sets the shut-off flag of the record; the domain value for it is the reverse,
// enabled().
dto::NetworkHotspot hotspotRecord(bool wifiOff = false)
{
    dto::NetworkHotspot hotspot;
    hotspot.channel = 11;
    hotspot.name = QStringLiteral("QV-1");
    hotspot.shutOffDelayActive = wifiOff;
    return hotspot;
}

dto::AvailableNetwork network(const char* ssid, qint64 quality)
{
    dto::AvailableNetwork available;
    available.ssid = QString::fromLatin1(ssid);
    available.signalQuality = quality;
    return available;
}

// The flag also switches the IP mode between "dhcp" and "static". The SSID stays "Beta" in both
// cases, so a disconnected record still names a network, and a conversion must look at `connected`
// before it treats Beta as joined.
dto::NetworkClientData clientData(bool connected)
{
    dto::NetworkClientData client;
    client.connected = connected;
    client.ssid = QStringLiteral("Beta");
    client.ip = QStringLiteral("10.0.0.5");
    client.subnet = QStringLiteral("255.0.0.0");
    client.gateway = QStringLiteral("10.0.0.1");
    client.ipMode = connected ? QStringLiteral("dhcp") : QStringLiteral("static");
    // The joined network is given the weakest signal on purpose for the sorting test: by strength
    // alone it would come last.
    client.networks = { network("Alpha", 80), network("Beta", 20), network("Gamma", 90) };
    return client;
}

TEST(NetworkSettingsConversion, joinedNetworkComesFirstThenTheStrongest)
{
    const auto joined = infra::hotspotSettingsOf(hotspotRecord(), clientData(true));
    // Beta leads with a quality of 20 because it is joined; the others follow by falling quality,
    // 90 before 80.
    EXPECT_EQ(namesOf(joined.availableHotspots()),
        QStringList({ QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Alpha") }));
    const auto alone = infra::hotspotSettingsOf(hotspotRecord(), clientData(false));
    // Without a connection only the quality counts, 90, 80, 20, although the client record still
    // names Beta.
    EXPECT_EQ(namesOf(alone.availableHotspots()),
        QStringList({ QStringLiteral("Gamma"), QStringLiteral("Alpha"), QStringLiteral("Beta") }));
}

TEST(NetworkSettingsConversion, hotspotAndClient)
{
    const auto joined = infra::hotspotSettingsOf(hotspotRecord(), clientData(true));
    // The hotspot counts as disabled while the controller is joined to another network, even
    // though the shut-off flag is not set.
    EXPECT_FALSE(joined.enabled());
    EXPECT_EQ(joined.wifiChannel(), 11);
    // Netmask and gateway are expected twice, on the client itself and inside its address.
    // Broadcast and DNS server stay unset, as the client record here provides neither.
    EXPECT_EQ(joined.client(),
        domain::NetworkClient({ .connected = true,
            .ssid = QStringLiteral("Beta"),
            .gateway = QStringLiteral("10.0.0.1"),
            .netmask = QStringLiteral("255.0.0.0"),
            .useDhcp = true,
            .address = NetworkAddress({ .address = QStringLiteral("10.0.0.5"),
                .netmask = QStringLiteral("255.0.0.0"),
                .gateway = QStringLiteral("10.0.0.1") }) }));
    // Together with the check above this covers the rule: enabled needs both no joined network and
    // no shut-off. Either one alone turns it off.
    EXPECT_TRUE(infra::hotspotSettingsOf(hotspotRecord(), clientData(false)).enabled());
    EXPECT_FALSE(infra::hotspotSettingsOf(hotspotRecord(true), clientData(false)).enabled());
}

// One Ethernet record as JSON text and the address it should give, where nullopt means the record
// is too incomplete for one.
struct EthernetCase
{
    const char* name;
    const char* json;
    std::optional<NetworkAddress> address;
};

TEST(NetworkSettingsConversion, ethernetRecordGivesOneInterfaceWithAnAddressOnlyWhenComplete)
{
    const NetworkAddress full({ .address = QStringLiteral("10.1.0.2"),
        .netmask = QStringLiteral("255.255.0.0"),
        .gateway = QStringLiteral("10.1.0.1"),
        .broadcast = QStringLiteral("10.1.255.255"),
        .dnsServer = QStringLiteral("10.1.0.53") });
    // An empty DNS list and a missing one are different cases: the empty list still gives an
    // address, with an empty DNS server, while the missing list gives none. A missing gateway or
    // netmask, or an empty list of entries, also leaves the interface without an address.
    const EthernetCase cases[] = {
        { "complete", R"({"mode": "static", "gateway": "10.1.0.1", "dnsServers": ["10.1.0.53", "9.9.9.9"],
              "addressEntries": [{"address": "10.1.0.2", "netmask": "255.255.0.0", "broadcast": "10.1.255.255"}]})",
            full },
        { "empty DNS list", R"({"mode": "static", "gateway": "10.1.0.1", "dnsServers": [],
              "addressEntries": [{"address": "10.1.0.2", "netmask": "255.255.0.0", "broadcast": "10.1.255.255"}]})",
            full.copyWith({ .dnsServer = QString() }) },
        { "no DNS list", R"({"mode": "static", "gateway": "10.1.0.1",
              "addressEntries": [{"address": "10.1.0.2", "netmask": "255.255.0.0"}]})",
            std::nullopt },
        { "no gateway",
            R"({"mode": "static", "dnsServers": [], "addressEntries": [{"address": "10.1.0.2", "netmask": "255.255.0.0"}]})",
            std::nullopt },
        { "no netmask",
            R"({"mode": "static", "gateway": "10.1.0.1", "dnsServers": [], "addressEntries": [{"address": "10.1.0.2"}]})",
            std::nullopt },
        { "no entries", R"({"mode": "dhcp", "gateway": "10.1.0.1", "dnsServers": [], "addressEntries": []})",
            std::nullopt },
    };
    for (const EthernetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = infra::ethernetSettingsOf(read<dto::EthernetSettings>(c.json));
        // Has to stop the test on failure, because first() below must not be called on an empty
        // list.
        ASSERT_EQ(settings.interfaces().size(), 1);
        const NetworkInterfaceSettings& interface = settings.interfaces().first();
        EXPECT_EQ(interface.name(), QStringLiteral("eth0"));
        // The expectation is taken from the JSON text itself. The search includes the quotation
        // marks, so it matches only the mode value, which is "dhcp" in the "no entries" row alone.
        EXPECT_EQ(interface.useDhcp(), QByteArray(c.json).contains("\"dhcp\""));
        EXPECT_EQ(interface.address(), c.address);
        // The Ethernet record says nothing about a DHCP server, so the value stays unknown rather
        // than false.
        EXPECT_EQ(interface.enableDhcpServer(), std::nullopt);
    }
}

TEST(NetworkSettingsConversion, interfacesLeaveOutLoopbackAndTunnels)
{
    // Seven interfaces go in and four come out: "lo", "tunl0" and "ip6tnl0" are dropped. "lo0"
    // stays, which shows that loopback is not recognised by a mere prefix.
    const auto settings = infra::interfaceSettingsOf(
        read<dto::NetworkInterfacesData>(R"({"defaultGateway": "", "dnsServers": [],
        "interfaces": [
          {"name": "lo", "hwAddress": "", "mode": {"role": "StaticIP"}, "addressEntries": []},
          {"name": "eth0", "hwAddress": "", "mode": {"role": "DHCPClient"},
           "addressEntries": [{"address": "10.2.0.7", "netmask": "255.255.255.0", "broadcast": "10.2.0.255"}]},
          {"name": "tunl0", "hwAddress": "", "mode": {"role": "NoConfig"}, "addressEntries": []},
          {"name": "eth1", "hwAddress": "", "mode": {"role": "DHCPServer"}, "addressEntries": []},
          {"name": "ip6tnl0", "hwAddress": "", "mode": {"role": "NoConfig"}, "addressEntries": []},
          {"name": "wlan0", "hwAddress": "", "mode": {"role": "StaticIP"}, "addressEntries": []},
          {"name": "lo0", "hwAddress": "", "mode": {"role": "NoConfig"}, "addressEntries": []}]})"));
    // The remaining interfaces keep the order of the record, and the indexes below refer to this
    // shortened list.
    EXPECT_EQ(namesOf(settings),
        QStringList({ QStringLiteral("eth0"), QStringLiteral("eth1"), QStringLiteral("wlan0"),
            QStringLiteral("lo0") }));
    const auto& interfaces = settings.interfaces();
    // With this record the DHCP server flag is known and false, unlike for the Ethernet record.
    // The record's empty default gateway and DNS list leave those two parts of the address unset.
    EXPECT_EQ(interfaces[0],
        NetworkInterfaceSettings({ .name = QStringLiteral("eth0"),
            .useDhcp = true,
            .address = NetworkAddress({ .address = QStringLiteral("10.2.0.7"),
                .netmask = QStringLiteral("255.255.255.0"),
                .broadcast = QStringLiteral("10.2.0.255") }),
            .enableDhcpServer = false }));
    EXPECT_EQ(interfaces[1].enableDhcpServer(), true);
    EXPECT_FALSE(interfaces[1].useDhcp());
    // "wlan0" has the static role but no address entry, and the role alone does not produce an
    // address.
    EXPECT_EQ(interfaces[2].address(), std::nullopt);
}

// One domain value and the two bodies it becomes, since the interfaces resource and the Ethernet
// resource take different formats.
struct OutputCase
{
    const char* name;
    NetworkInterfaceSettings settings;
    const char* interfacesBody;
    const char* ethernetBody;
};

TEST(NetworkSettingsConversion, interfaceSettingsAsRequestBodies)
{
    const NetworkAddress address({ .address = QStringLiteral("10.3.0.9"),
        .netmask = QStringLiteral("255.255.255.0"),
        .gateway = QStringLiteral("10.3.0.1"),
        .dnsServer = QStringLiteral("10.3.0.53") });
    const OutputCase cases[] = {
        { "DHCP server wins over DHCP client",
            NetworkInterfaceSettings(
                { .name = QStringLiteral("eth1"), .useDhcp = true, .enableDhcpServer = true }),
            R"({"name":"eth1","mode":{"role":"DHCPServer"}})", R"({"mode":"dhcp"})" },
        { "DHCP client",
            NetworkInterfaceSettings({ .name = QStringLiteral("eth0"), .useDhcp = true, .address = address }),
            R"({"name":"eth0","mode":{"role":"DHCPClient"}})",
            R"({"mode":"dhcp","address":"10.3.0.9","netmask":"255.255.255.0","gateway":"10.3.0.1","dnsServers":["10.3.0.53"]})" },
        { "no address",
            NetworkInterfaceSettings({ .name = QStringLiteral("eth0"), .enableDhcpServer = false }),
            R"({"name":"eth0","mode":{"role":"NoConfig"}})", R"({"mode":"static"})" },
        { "static", NetworkInterfaceSettings({ .name = QStringLiteral("eth0"), .address = address }),
            R"({"name":"eth0","mode":{"role":"StaticIP","config":{"address":"10.3.0.9","dns":"10.3.0.53","gateway":"10.3.0.1"}}})",
            R"({"mode":"static","address":"10.3.0.9","netmask":"255.255.255.0","gateway":"10.3.0.1","dnsServers":["10.3.0.53"]})" },
        { "static without gateway and DNS",
            NetworkInterfaceSettings({ .name = QStringLiteral("eth0"),
                .address = NetworkAddress(
                    { .address = QStringLiteral("10.3.0.9"), .netmask = QStringLiteral("255.0.0.0") }) }),
            R"({"name":"eth0","mode":{"role":"StaticIP","config":{"address":"10.3.0.9"}}})",
            R"({"mode":"static","address":"10.3.0.9","netmask":"255.0.0.0"})" },
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(infra::interfacesOutputOf(c.settings)), c.interfacesBody);
        EXPECT_EQ(written(infra::ethernetOutputOf(c.settings)), c.ethernetBody);
    }
}

TEST(NetworkSettingsConversion, clientConfigurationLeavesOutAnAddressFromDhcp)
{
    // Empty address, netmask and gateway stand for DHCP; their keys are omitted instead of being
    // sent as empty strings.
    EXPECT_EQ(written(infra::clientOutputOf(QStringLiteral("Beta"), QStringLiteral("psk12345"), {}, {}, {})),
        R"({"ssid":"Beta","password":"psk12345"})");
    EXPECT_EQ(written(infra::clientOutputOf(QStringLiteral("Beta"), QStringLiteral("psk12345"),
                  QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"), QStringLiteral("10.0.0.1"))),
        R"({"ssid":"Beta","password":"psk12345","ip":"10.0.0.5","subnet":"255.0.0.0","gateway":"10.0.0.1"})");
}

} // namespace
