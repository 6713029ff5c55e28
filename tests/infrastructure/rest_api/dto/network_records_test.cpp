/*
 * Checks how the network settings records are read from JSON, shown as text and written back to
 * JSON. Golden rows pair an input with both expected forms, and failure rows pair a broken input
 * with the error kind and the exact path in its message. Longer answers are kept as constants,
 * from which tests derive variants by splicing in text or by editing a parsed tree and dumping it
 * again. Records sent to the controller are built directly, to show that unset fields stay out of
 * the JSON.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/network/ethernet_settings.h"
#include "infrastructure/rest_api/dto/network/network_client.h"
#include "infrastructure/rest_api/dto/network/network_hotspot.h"
#include "infrastructure/rest_api/dto/network/network_interfaces.h"

#include <gtest/gtest.h>

#include <functional>

using test::Failure;

namespace {

// Gives a test its own editable tree, so that one key can be dropped or changed without repeating
// the whole answer text.
dto::Json parseNetwork(const char* text)
{
    return dto::Json::parse(text);
}

TEST(EthernetRecords, ReadAndWriteBack)
{
    // A row holds a label, the JSON to read, the expected text form and the expected JSON. In the
    // full row the keys arrive in reverse and leave in the record's fixed order, so output order
    // does not depend on input order. Its first address entry is {}, which is accepted and comes
    // back with three nulls, because all three entry fields are optional here.
    const test::Golden rows[] = {
        { "mode only: the other four written as null", R"({"mode":"dhcp"})",
            "EthernetSettings(mode: dhcp, gateway: null, hwAddress: null, addressEntries: null, dnsServers: "
            "null)",
            R"({"mode":"dhcp","gateway":null,"hwAddress":null,"addressEntries":null,"dnsServers":null})" },
        { "empty address list is set, not empty", R"({"mode":"static","addressEntries":[],"dnsServers":[]})",
            "EthernetSettings(mode: static, gateway: null, hwAddress: null, addressEntries: [], dnsServers: "
            "[])",
            R"({"mode":"static","gateway":null,"hwAddress":null,"addressEntries":[],"dnsServers":[]})" },
        { "full",
            R"({"dnsServers":["1.1.1.1","8.8.8.8"],"addressEntries":[{},{"netmask":"255.255.255.0",)"
            R"("broadcast":"10.0.0.255","address":"10.0.0.2"}],"hwAddress":"00:11:22:33:44:55",)"
            R"("gateway":"10.0.0.1","mode":"static"})",
            "EthernetSettings(mode: static, gateway: 10.0.0.1, hwAddress: 00:11:22:33:44:55, addressEntries: "
            "[EthernetAddress(address: null, broadcast: null, netmask: null), EthernetAddress(address: "
            "10.0.0.2, "
            "broadcast: 10.0.0.255, netmask: 255.255.255.0)], dnsServers: [1.1.1.1, 8.8.8.8])",
            R"({"mode":"static","gateway":"10.0.0.1","hwAddress":"00:11:22:33:44:55","addressEntries":[)"
            R"({"address":null,"broadcast":null,"netmask":null},{"address":"10.0.0.2","broadcast":"10.0.0.255",)"
            R"("netmask":"255.255.255.0"}],"dnsServers":["1.1.1.1","8.8.8.8"]})" },
    };
    test::expectGoldens<dto::EthernetSettings>(rows);

    // Only mode is required. A key that is null is reported like a missing one, as "found
    // nothing", whereas a null inside a list is reported as "found null", since there the element
    // does exist. The bracketed index counts from 0, so the second DNS server is dnsServers[1].
    const test::FailureRow failures[] = {
        { "no mode", R"({"gateway":"g"})", Failure::type,
            "EthernetSettings.mode: expected a text, found nothing" },
        { "null mode", R"({"mode":null})", Failure::type,
            "EthernetSettings.mode: expected a text, found nothing" },
        { "address entry that is a text", R"({"mode":"dhcp","addressEntries":["10.0.0.2"]})", Failure::type,
            "EthernetSettings.addressEntries[0]: expected an object, found a text" },
        { "null DNS server", R"({"mode":"dhcp","dnsServers":["1.1.1.1",null]})", Failure::type,
            "EthernetSettings.dnsServers[1]: expected a text, found null" },
    };
    test::expectFailures<dto::EthernetSettings>(failures);

    // Both sides hold the same two servers in a different order and must compare unequal: order is
    // part of the value of this list.
    EXPECT_FALSE(
        dto::fromJson<dto::EthernetSettings>(parseNetwork(R"({"mode":"dhcp","dnsServers":["a","b"]})"))
        == dto::fromJson<dto::EthernetSettings>(parseNetwork(R"({"mode":"dhcp","dnsServers":["b","a"]})")));
}

// The output record leaves an unset field out, while EthernetSettings writes it as null. A list
// that is set but empty still counts as set, so dnsServers appears as [] in the second case.
// Merging the two states would make it impossible to send an empty list.
TEST(EthernetRecords, OutputWritesOnlyTheSetKeys)
{
    const dto::EthernetSettingsOutput dhcp { .mode = u"static"_qs };
    EXPECT_EQ(dto::toJson(dhcp).dump(), R"({"mode":"static"})");

    const dto::EthernetSettingsOutput full { .mode = u"static"_qs,
        .address = u"10.0.0.2"_qs,
        .netmask = u"255.0.0.0"_qs,
        .gateway = u"10.0.0.1"_qs,
        .dnsServers = QList<QString> {} };
    EXPECT_EQ(dto::toJson(full).dump(),
        R"({"mode":"static","address":"10.0.0.2","netmask":"255.0.0.0","gateway":"10.0.0.1","dnsServers":[]})");
}

// This is a template, not valid JSON: the %s before the closing brace has to be replaced by
// hotspot() before the text can be parsed. The other keys already stand in the order in which the
// record writes them, so the same template also yields the expected output.
constexpr const char* hotspotAnswer
    = R"({"channel":6,"clientCount":3,"clients":[{"ip":"192.168.4.2","mac":"aa:bb","name":"laptop"}],)"
      R"("hidden":false,"isLocked":false,"name":"quorvane-0815","shutOffDelayActive":false,)"
      R"("shutOffDelayMinutes":10,"subnet":"192.168.4.0/24","usingAlternativeSubnet":true%s})";

// The tail must be empty or begin with a comma, because it lands directly after the last value.
// For example, a tail of ,"eventSupport":null turns the ending true%s} into
// true,"eventSupport":null}. The replacement covers the 2 characters of the marker, and the
// template must keep that marker, since replace() throws when find() returns npos.
std::string hotspot(const std::string& tail)
{
    std::string text = hotspotAnswer;
    text.replace(text.find("%s"), 2, tail);
    return text;
}

TEST(HotspotRecords, ReadAndWriteBack)
{
    // These strings are named locals because the rows below store only c_str() pointers. A
    // temporary passed in their place would be destroyed before the rows are used, leaving the
    // pointers dangling.
    const std::string absent = hotspot("");
    const std::string nullSupport = hotspot(R"(,"eventSupport":null)");
    const std::string withSupport = hotspot(R"(,"eventSupport":{})");
    const std::string writtenNull = hotspot(R"(,"eventSupport":null)");
    const std::string writtenSupport = hotspot(R"(,"eventSupport":{"active":false})");
    // The text stops right after "eventSupport: " so that each variant can add its own value and
    // the closing parenthesis.
    const std::string text
        = "NetworkHotspot(channel: 6, clientCount: 3, clients: [HotspotClient(ip: 192.168.4.2, "
          "mac: aa:bb, name: laptop)], hidden: false, isLocked: false, name: quorvane-0815, "
          "shutOffDelayActive: false, shutOffDelayMinutes: 10, subnet: 192.168.4.0/24, "
          "usingAlternativeSubnet: true, eventSupport: ";
    const std::string textNull = text + "null)";
    const std::string textSupport = text + "EventSupport(active: false))";
    // Absent and null event support give the same record, and both are written as an explicit
    // null. An empty object is different: it yields an EventSupport whose active flag falls back
    // to false, and that flag is then written out.
    const test::Golden rows[] = {
        { "no event support", absent.c_str(), textNull.c_str(), writtenNull.c_str() },
        { "null event support", nullSupport.c_str(), textNull.c_str(), writtenNull.c_str() },
        { "lenient event support", withSupport.c_str(), textSupport.c_str(), writtenSupport.c_str() },
    };
    test::expectGoldens<dto::NetworkHotspot>(rows);

    // Only the list is emptied, so clientCount stays 3 while clients has no entries. Reading must
    // still succeed, so code using the record cannot take the count as the length of the list.
    dto::Json noClients = parseNetwork(hotspot("").c_str());
    noClients["clients"] = dto::Json::array();
    EXPECT_TRUE(dto::fromJson<dto::NetworkHotspot>(noClients).clients.isEmpty())
        << "the count is not checked against the list";

    // Parses a fresh copy on each call, so one edit never leaks into the next broken answer. It
    // returns the dumped text by value, and the caller has to keep it in a named string for as
    // long as the failure rows point into it.
    const auto changed = [](const std::function<void(dto::Json&)>& change) {
        dto::Json answer = dto::Json::parse(hotspot(""));
        change(answer);
        return answer.dump();
    };
    const std::string textChannel = changed([](dto::Json& answer) { answer["channel"] = "6"; });
    // The tree stores 6.0 as a real number and dumps it with its fraction, so the reader meets a
    // real number again. It must refuse it although the value is whole: integer fields go by the
    // JSON type, not by the value.
    const std::string realChannel = changed([](dto::Json& answer) { answer["channel"] = 6.0; });
    const std::string noSubnetFlag
        = changed([](dto::Json& answer) { answer.erase("usingAlternativeSubnet"); });
    const std::string clientWithoutMac
        = changed([](dto::Json& answer) { answer["clients"][0].erase("mac"); });
    const test::FailureRow failures[] = {
        { "channel as text", textChannel.c_str(), Failure::type,
            "NetworkHotspot.channel: expected an integer, found a text" },
        { "channel 6.0", realChannel.c_str(), Failure::type,
            "NetworkHotspot.channel: expected an integer, found a real number" },
        { "missing flag", noSubnetFlag.c_str(), Failure::type,
            "NetworkHotspot.usingAlternativeSubnet: expected a bool, found nothing" },
        { "client without mac", clientWithoutMac.c_str(), Failure::type,
            "NetworkHotspot.clients[0].mac: expected a text, found nothing" },
    };
    test::expectFailures<dto::NetworkHotspot>(failures);
}

TEST(HotspotRecords, OutputWritesOnlyTheSetKeys)
{
    // The output record is held by value, so a row can name just the fields it sets and leave the
    // others unset.
    struct Row
    {
        const char* name;
        dto::NetworkHotspotOutput output;
        const char* json;
    };
    // Channel 0 must still be written: a field is left out because it is unset, not because its
    // value is zero. The first row shows the other end, where nothing is set and the result is an
    // empty object rather than a list of nulls.
    const Row rows[] = {
        { "nothing set", {}, "{}" },
        { "channel 0", { .channel = 0 }, R"({"channel":0})" },
        { "Wi-Fi off", { .shutOffDelayActive = true, .shutOffDelayMinutes = 10 },
            R"({"shutOffDelayActive":true,"shutOffDelayMinutes":10})" },
        { "new name", { .name = u"hall-7"_qs }, R"({"name":"hall-7"})" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(dto::toJson(row.output).dump(), row.json) << row.name;
}

// The keys stand in the order the record writes them, and eventSupport is given as null, so this
// one text serves as both the input and the expected output.
constexpr const char* clientAnswer
    = R"({"clients":[{"bssid":"aa","channel":11,"signalQuality":70,"ssid":"office","types":["WPA2","WPA"]}],)"
      R"("configIsActive":true,"connected":true,"connecting":false,"enabled":true,"gateway":"10.1.0.1",)"
      R"("ip":"10.1.0.7","ipMode":"DHCP","isLocked":false,"networkCount":3,"psk":"correct horse",)"
      R"("security":"WPA2","ssid":"office","subnet":"255.255.0.0","wpaState":"COMPLETED","eventSupport":null})";

// The JSON must carry psk unchanged, while the text form shows *** in its place, so printing the
// record does not reveal the key. The JSON key clients is read into the field networks: the text
// form uses the field name, but error paths use the JSON key, as in NetworkClientData.clients[0].
TEST(WifiClientRecords, ReadAndWriteBackWithoutShowingTheKey)
{
    const test::Golden rows[] = {
        { "answer with one network; the ip mode is kept as sent", clientAnswer,
            "NetworkClientData(networks: [AvailableNetwork(bssid: aa, channel: 11, signalQuality: 70, ssid: "
            "office, "
            "types: [WPA2, WPA])], configIsActive: true, connected: true, connecting: false, enabled: true, "
            "gateway: 10.1.0.1, ip: 10.1.0.7, ipMode: DHCP, isLocked: false, networkCount: 3, psk: ***, "
            "security: WPA2, ssid: office, subnet: 255.255.0.0, wpaState: COMPLETED, eventSupport: null)",
            clientAnswer },
    };
    test::expectGoldens<dto::NetworkClientData>(rows);

    // As with the hotspot, networkCount stays 3 while the list is empty, and reading still
    // succeeds.
    dto::Json noNetworks = parseNetwork(clientAnswer);
    noNetworks["clients"] = dto::Json::array();
    EXPECT_TRUE(dto::fromJson<dto::NetworkClientData>(noNetworks).networks.isEmpty());

    // Each broken answer starts from its own parse and differs from the good one in a single
    // place, so the expected message can only come from that change. The indexes used for the edit
    // return in the path: types[1] is the second type of the first network.
    dto::Json noPsk = parseNetwork(clientAnswer);
    noPsk.erase("psk");
    dto::Json realQuality = parseNetwork(clientAnswer);
    realQuality["clients"][0]["signalQuality"] = 55.5;
    dto::Json numericType = parseNetwork(clientAnswer);
    numericType["clients"][0]["types"][1] = 2;
    const std::string noPskText = noPsk.dump();
    const std::string realQualityText = realQuality.dump();
    const std::string numericTypeText = numericType.dump();
    const test::FailureRow failures[] = {
        { "no psk", noPskText.c_str(), Failure::type,
            "NetworkClientData.psk: expected a text, found nothing" },
        { "real signal quality", realQualityText.c_str(), Failure::type,
            "NetworkClientData.clients[0].signalQuality: expected an integer, found a real number" },
        { "numeric security type", numericTypeText.c_str(), Failure::type,
            "NetworkClientData.clients[0].types[1]: expected a text, found an integer" },
    };
    test::expectFailures<dto::NetworkClientData>(failures);

    // The two networks differ only in the order of their types, so the comparison fails if
    // equality ever treats the list as a set.
    const auto network = [](QList<QString> types) {
        return dto::AvailableNetwork { .bssid = u"b"_qs, .ssid = u"s"_qs, .types = std::move(types) };
    };
    EXPECT_NE(network({ u"WPA"_qs, u"WPA2"_qs }), network({ u"WPA2"_qs, u"WPA"_qs }));
}

// The text form masks the password, but the JSON has to contain it, since that is what gets sent.
// The two forms also treat unset fields differently: ip, subnet and gateway read null in the text
// and are missing from the JSON.
TEST(WifiClientRecords, OutputForDhcpAndForAManualAddress)
{
    const dto::NetworkClientOutput dhcp { .ssid = u"office"_qs, .password = u"correct horse"_qs };
    EXPECT_EQ(dto::toJson(dhcp).dump(), R"({"ssid":"office","password":"correct horse"})");
    EXPECT_EQ(dto::toText(dhcp),
        QStringLiteral(
            "NetworkClientOutput(ssid: office, password: ***, ip: null, subnet: null, gateway: null)"));

    const dto::NetworkClientOutput manual { .ssid = u"office"_qs,
        .password = u"pw"_qs,
        .ip = u"10.1.0.9"_qs,
        .subnet = u"255.255.0.0"_qs,
        .gateway = u"10.1.0.1"_qs };
    EXPECT_EQ(dto::toJson(manual).dump(),
        R"({"ssid":"office","password":"pw","ip":"10.1.0.9","subnet":"255.255.0.0","gateway":"10.1.0.1"})");
}

// The first mode has no description and the second no config. Both keys stay out when written,
// which is why this text can also be its own expected output. Adding either of them as null would
// break the round trip.
constexpr const char* interfacesAnswer
    = R"({"interfaces":[{"addressEntries":[{"address":"10.0.0.2","broadcast":"10.0.0.255","netmask":"255.255.255.0"}],)"
      R"("hwAddress":"00:11","mode":{"role":"StaticIP","config":{"address":"10.0.0.2","gateway":"10.0.0.1"}},)"
      R"("name":"eth0"},{"addressEntries":[],"hwAddress":"","mode":{"role":"Bridge","description":"x"},"name":"lo"}],)"
      R"("defaultGateway":"10.0.0.1","dnsServers":["10.0.0.1"],"eventSupport":{"active":true}})";

TEST(NetworkInterfaceRecords, ReadAndWriteBack)
{
    const test::Golden rows[] = {
        { "two interfaces, unknown role read as text", interfacesAnswer,
            "NetworkInterfacesData(interfaces: [NetworkInterface(addressEntries: "
            "[NetworkInterfaceAddressEntry("
            "address: 10.0.0.2, broadcast: 10.0.0.255, netmask: 255.255.255.0)], hwAddress: 00:11, mode: "
            "NetworkInterfaceMode(role: StaticIP, description: null, config: "
            "NetworkInterfaceModeConfig(address: "
            "10.0.0.2, dns: null, gateway: 10.0.0.1)), name: eth0), NetworkInterface(addressEntries: [], "
            "hwAddress: , "
            "mode: NetworkInterfaceMode(role: Bridge, description: x, config: null), name: lo)], "
            "defaultGateway: "
            "10.0.0.1, dnsServers: [10.0.0.1], eventSupport: EventSupport(active: true))",
            interfacesAnswer },
    };
    test::expectGoldens<dto::NetworkInterfacesData>(rows);

    // A null config is dropped on writing, so that input does not come back unchanged. An empty
    // object does: it becomes a config with three unset fields and is written as {} again. The
    // reader therefore has to keep "no config" apart from "config with nothing in it".
    const test::Golden modes[] = {
        { "null config is left out", R"({"role":"DHCPClient","config":null})",
            "NetworkInterfaceMode(role: DHCPClient, description: null, config: null)",
            R"({"role":"DHCPClient"})" },
        { "empty config stays empty", R"({"role":"StaticIP","config":{}})",
            "NetworkInterfaceMode(role: StaticIP, description: null, config: "
            "NetworkInterfaceModeConfig(address: "
            "null, dns: null, gateway: null))",
            R"({"role":"StaticIP","config":{}})" },
    };
    test::expectGoldens<dto::NetworkInterfaceMode>(modes);

    // The edits hit different interfaces, so the paths prove that the index is really tracked:
    // interfaces[0] for the address entry, interfaces[1] for the mode. Broadcast is required in
    // these entries, unlike in the address entries of EthernetSettings, where {} is accepted.
    dto::Json noBroadcast = parseNetwork(interfacesAnswer);
    noBroadcast["interfaces"][0]["addressEntries"][0].erase("broadcast");
    dto::Json noMode = parseNetwork(interfacesAnswer);
    noMode["interfaces"][1].erase("mode");
    const std::string noBroadcastText = noBroadcast.dump();
    const std::string noModeText = noMode.dump();
    const test::FailureRow failures[] = {
        { "address entry without broadcast", noBroadcastText.c_str(), Failure::type,
            "NetworkInterfacesData.interfaces[0].addressEntries[0].broadcast: expected a text, found "
            "nothing" },
        { "interface without mode", noModeText.c_str(), Failure::type,
            "NetworkInterfacesData.interfaces[1].mode: expected an object, found nothing" },
    };
    test::expectFailures<dto::NetworkInterfacesData>(failures);
}

// The config type is the same one that is used for reading. Its unset dns and the mode's unset
// description must be absent from the JSON, not null.
TEST(NetworkInterfaceRecords, OutputForAFixedAddress)
{
    const dto::NetworkInterfacesDataOutput output { .name = u"eth1"_qs,
        .mode = { .role = u"StaticIP"_qs,
            .config
            = dto::NetworkInterfaceModeConfig { .address = u"10.0.0.2"_qs, .gateway = u"10.0.0.1"_qs } } };
    EXPECT_EQ(dto::toJson(output).dump(),
        R"({"name":"eth1","mode":{"role":"StaticIP","config":{"address":"10.0.0.2","gateway":"10.0.0.1"}}})");
}

} // namespace
