/*
 * Checks the settings types as plain values: copying with changes, equality, hashing and text
 * form. The builders address() and eth() make a new object on each call, so two results can only
 * match by content. A field that is absent, one that is false and a list that is empty are three
 * different things here, and the tests keep them apart in comparisons and in copies.
 */
#include "domain/quorvane_system/network_settings/network_settings.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

// Leaves dnsServer unset, which is why the expected text form of an interface ends its address
// with "dnsServer: null".
NetworkAddress address()
{
    return NetworkAddress({ .address = QStringLiteral("10.0.0.2"),
        .netmask = QStringLiteral("255.255.255.0"),
        .gateway = QStringLiteral("10.0.0.1"),
        .broadcast = QStringLiteral("10.0.0.255") });
}

// Without a second argument the DHCP server flag stays absent, which is not the same as passing
// false.
NetworkInterfaceSettings eth(const QString& name, std::optional<bool> dhcpServer = std::nullopt)
{
    return NetworkInterfaceSettings(
        { .name = name, .useDhcp = false, .address = address(), .enableDhcpServer = dhcpServer });
}

TEST(NetworkAddressTest, CopyWithKeepsUnnamedFieldsAndClearsNamedEmptyOnes)
{
    EXPECT_EQ(address().copyWith({}), address());

    // Naming a field with an empty optional clears it, whereas leaving it out keeps the old value.
    // The copy therefore equals an address built without a broadcast.
    const NetworkAddress cleared = address().copyWith({ .broadcast = std::optional<QString>() });
    EXPECT_NE(cleared, address());
    EXPECT_EQ(cleared,
        NetworkAddress({ .address = QStringLiteral("10.0.0.2"),
            .netmask = QStringLiteral("255.255.255.0"),
            .gateway = QStringLiteral("10.0.0.1") }));

    const NetworkAddress changed = address().copyWith({ .address = QStringLiteral("10.0.0.3") });
    EXPECT_EQ(changed.address(), QStringLiteral("10.0.0.3"));
    EXPECT_EQ(changed.gateway(), QStringLiteral("10.0.0.1"));
}

TEST(NetworkInterfaceSettingsTest, CopyWithAndOptionalFlagEquality)
{
    EXPECT_EQ(eth(QStringLiteral("eth0")).copyWith({}), eth(QStringLiteral("eth0")));
    // An unset flag and a flag set to false must differ, or a change from "not given" to "off"
    // would go unnoticed.
    EXPECT_NE(eth(QStringLiteral("eth0")), eth(QStringLiteral("eth0"), false));
    EXPECT_EQ(eth(QStringLiteral("eth0"), true).copyWith({ .enableDhcpServer = std::optional<bool>() }),
        eth(QStringLiteral("eth0")));
    EXPECT_EQ(eth(QStringLiteral("eth0")).copyWith({ .address = std::optional<NetworkAddress>() }).address(),
        std::nullopt);
    EXPECT_EQ(eth(QStringLiteral("eth0")).copyWith({ .useDhcp = true }).useDhcp(), true);
}

TEST(NetworkSettingsTest, ListsCompareInOrderByValue)
{
    // The order of interfaces is part of the value: [a, b] differs from [b, a] although both hold
    // the same two entries.
    const NetworkEthernetSettings ab({ eth(QStringLiteral("a")), eth(QStringLiteral("b")) });
    EXPECT_NE(ab, NetworkEthernetSettings({ eth(QStringLiteral("b")), eth(QStringLiteral("a")) }));
    EXPECT_EQ(ab, NetworkEthernetSettings({ eth(QStringLiteral("a")), eth(QStringLiteral("b")) }));
    EXPECT_EQ(
        qHash(ab), qHash(NetworkEthernetSettings({ eth(QStringLiteral("a")), eth(QStringLiteral("b")) })));

    // Runs the whole construction twice, so equality and hash have to reach into the nested
    // hotspots and client.
    const auto hotspotSettings = [] {
        return NetworkHotspotSettings({ .enabled = true,
            .availableHotspots
            = { NetworkHotspot(QStringLiteral("Office"), 70), NetworkHotspot(QStringLiteral("Lab"), 40) },
            .wifiChannel = 6,
            .client = NetworkClient({ .ssid = QStringLiteral("Office"), .useDhcp = true }) });
    };
    EXPECT_EQ(hotspotSettings(), hotspotSettings());
    EXPECT_EQ(qHash(hotspotSettings()), qHash(hotspotSettings()));
}

TEST(NetworkSettingsTest, AllPartsEmptyIsAValue)
{
    const NetworkSettings none({});
    EXPECT_EQ(none, NetworkSettings({}));
    // One field that is present is enough to differ from the all-empty value, even when it holds
    // false or, as below, an empty list.
    EXPECT_NE(none, NetworkSettings({ .hasActiveWifi = false }));
    EXPECT_NE(none, NetworkSettings({ .ethernetSettings = NetworkEthernetSettings({}) }));
}

TEST(NetworkSettingsTest, TextFormShowsFieldsInOrderAndEmptyOnesAsNull)
{
    EXPECT_EQ(NetworkSettings({}).toString(),
        QStringLiteral(
            "NetworkSettings(hasActiveWifi: null, hotspotSettings: null, ethernetSettings: null)"));
    // Nested values print through their own text forms, with the list in square brackets.
    EXPECT_EQ(NetworkEthernetSettings({ eth(QStringLiteral("eth0"), true) }).toString(),
        QStringLiteral(
            "NetworkEthernetSettings(interfaces: [NetworkInterfaceSettings(name: eth0, useDhcp: false, "
            "address: NetworkAddress(address: 10.0.0.2, netmask: 255.255.255.0, gateway: 10.0.0.1, "
            "broadcast: 10.0.0.255, dnsServer: null), enableDhcpServer: true)])"));
    EXPECT_EQ(NetworkHotspot(QStringLiteral("Lab"), 40).toString(),
        QStringLiteral("NetworkHotspot(name: Lab, signalQuality: 40)"));
}

} // namespace
} // namespace domain
