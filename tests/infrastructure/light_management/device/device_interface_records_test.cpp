/*
 * Checks the conversions between the REST records of DALI lines and gateways and the domain's
 * device interfaces. Records read from the controller become listed lanes, states, scan
 * information, broadcast lights and update flags; in the other direction a MAC and a lane become
 * the record that takes a gateway into use. Unknown texts and ports map to a fallback value, while
 * malformed addresses are refused.
 */
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "infrastructure/light_management/device/device_interface_records.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <gtest/gtest.h>

namespace infra {
namespace {

using namespace device_interface_records;
using domain::DaliLane;

// A lane's id joins "ethernet_", the MAC without colons and the port, so aa:bb:cc:00:11:2f on port
// 9002 gives ethernet_aabbcc00112f_9002. The id keeps the case in which the MAC was reported,
// whereas the MAC in the details is upper-cased; comparing ids therefore depends on that case.
TEST(DeviceInterfaceRecordsTest, AvailableGatewayLanes)
{
    struct Row
    {
        const char* label;
        const char* mac;
        qint64 port;
        const char* name;
        const char* id;
        const char* shownMac;
        DaliLane lane;
    };
    // The port decides the lane: 9001 is lane 1 and 9002 is lane 2. Port 9003 still gives a listed
    // interface, with no lane assigned.
    const Row rows[] = {
        { "first lane", "AA:BB:CC:00:11:22", 9001, "Gateway", "ethernet_AABBCC001122_9001",
            "AA:BB:CC:00:11:22", DaliLane::lane1 },
        { "lower-case MAC on the second lane", "aa:bb:cc:00:11:2f", 9002, " Hall gateway ",
            "ethernet_aabbcc00112f_9002", "AA:BB:CC:00:11:2F", DaliLane::lane2 },
        { "unknown port", "aa:bb:cc:00:11:22", 9003, "G", "ethernet_aabbcc001122_9003", "AA:BB:CC:00:11:22",
            DaliLane::none },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const dto::DaliEthernetInterfaceDetails lane { .name = QString::fromUtf8(row.name),
            .ipAddress = "192.0.2.10",
            .port = row.port,
            .macAddress = QString::fromUtf8(row.mac) };
        const std::optional<domain::DeviceInterface> listed = availableGatewayLane(lane);
        ASSERT_TRUE(listed.has_value());
        const domain::DeviceInterface& available = *listed;
        EXPECT_EQ(available.id(), QString::fromUtf8(row.id));
        // The spaces around " Hall gateway " do not reach the domain name.
        EXPECT_EQ(available.name().text(), QString::fromUtf8(row.name).trimmed());
        EXPECT_EQ(available.type(), domain::DeviceInterfaceType::daliEthernet);
        EXPECT_EQ(available.connectionState(), domain::DeviceInterfaceConnectionState::unknown);
        EXPECT_EQ(available.interfaceLightParameter(), domain::LightParameter::empty());
        EXPECT_EQ(available.scanInformation(), domain::InterfaceScanInformation::notInUse());
        EXPECT_FALSE(available.isInUse());
        EXPECT_FALSE(available.firmwareUpdatePossible());
        // The details are held through a base class pointer, so the cast also proves that a
        // gateway lane carries Ethernet details.
        const auto* details
            = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(available.details().get());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->mac().text(), QString::fromUtf8(row.shownMac));
        EXPECT_EQ(details->ip().text(), QStringLiteral("192.0.2.10"));
        EXPECT_EQ(details->daliLane(), row.lane);
    }
}

// Addresses that a request could not carry safely keep a gateway lane out of every list.
TEST(DeviceInterfaceRecordsTest, GatewayLanesWithInvalidAddressesAreNotListed)
{
    // One address of each pair is valid, so a refusal can be traced to the other: an octet above
    // 255, an empty IP, text after the MAC, an empty MAC.
    const std::pair<const char*, const char*> addresses[] = {
        { "300.1.2.3", "AA:BB:CC:00:11:22" },
        { "", "AA:BB:CC:00:11:22" },
        { "192.0.2.10", "AA:BB:CC:00:11:22&port=1" },
        { "192.0.2.10", "" },
    };
    for (const auto& [ip, mac] : addresses) {
        const dto::DaliEthernetInterfaceDetails lane { .name = "G",
            .ipAddress = QString::fromUtf8(ip),
            .port = 9001,
            .macAddress = QString::fromUtf8(mac) };
        // The refusal shows as an empty optional for the listed lane and as a null pointer for the
        // details, so callers of either function have to check the result.
        EXPECT_FALSE(availableGatewayLane(lane).has_value()) << ip << ' ' << mac;
        EXPECT_EQ(gatewayDetailsOf(lane), nullptr) << ip << ' ' << mac;
    }
}

// The texts are compared with their case: "Connected", "Ethernet" and "TRUE" all end up as
// unknown, not as their lower-case counterparts.
TEST(DeviceInterfaceRecordsTest, LineTexts)
{
    using domain::DeviceInterfaceConnectionState;
    const std::pair<const char*, DeviceInterfaceConnectionState> states[] = {
        { "connected", DeviceInterfaceConnectionState::connected },
        { "not connected", DeviceInterfaceConnectionState::notConnected },
        { "reconnecting or connecting", DeviceInterfaceConnectionState::reConnecting },
        { "Connected", DeviceInterfaceConnectionState::unknown },
        { "", DeviceInterfaceConnectionState::unknown },
    };
    for (const auto& [text, state] : states)
        EXPECT_EQ(connectionStateOf(QString::fromUtf8(text)), state) << text;

    EXPECT_EQ(interfaceTypeOf("uart"), domain::DeviceInterfaceType::daliUart);
    EXPECT_EQ(interfaceTypeOf("ethernet"), domain::DeviceInterfaceType::daliEthernet);
    EXPECT_EQ(interfaceTypeOf("Ethernet"), domain::DeviceInterfaceType::unknown);
    EXPECT_EQ(interfaceErrorOf("false"), domain::InterfaceScanError::none);
    EXPECT_EQ(interfaceErrorOf("true"), domain::InterfaceScanError::shorted);
    EXPECT_EQ(interfaceErrorOf("TRUE"), domain::InterfaceScanError::unknown);

    // The id is what follows the last slash. A path ending in a slash gives an empty id, and a
    // text without a slash is returned whole.
    EXPECT_EQ(lineIdOf("rest/mods/dali/interfaces/uart__dev_ttyAPP0"), QStringLiteral("uart__dev_ttyAPP0"));
    EXPECT_EQ(lineIdOf("rest/mods/dali/interfaces/"), QString());
    EXPECT_EQ(lineIdOf("line"), QStringLiteral("line"));
}

// The overall device count is taken from foundDevices and the three specific counts from their own
// record; here 4 + 2 + 1 also makes 7.
TEST(DeviceInterfaceRecordsTest, ScanInformationOfALine)
{
    dto::InterfaceDeviceScan scan { .active = true,
        .foundDevices = 7,
        .mode = "partialscan",
        .progress = 30,
        .specificDeviceCount = { .lights = 4, .sensors = 2, .switches = 1 } };
    EXPECT_EQ(scanInformationOf(scan),
        (domain::InterfaceScanInformation { .type = domain::InterfaceScanType::partial,
            .active = true,
            .progress = 30,
            .deviceCount = 7,
            .lightCount = 4,
            .sensorCount = 2,
            .switchCount = 1 }));
    // Just the lower-case "partialscan" means a partial scan. "PartialScan", the spelling used in
    // requests that start one, reads as full here, as does an empty mode.
    for (const char* fullMode : { "PartialScan", "FullScan", "" }) {
        scan.mode = QString::fromUtf8(fullMode);
        EXPECT_EQ(scanInformationOf(scan).type, domain::InterfaceScanType::full) << fullMode;
    }
}

// Each line's broadcast light, whether looked up for one line or for all lines in one pass: the first one
// listed on the line, and none on a line whose lights address single devices only.
TEST(DeviceInterfaceRecordsTest, BroadcastLightsOfTheLines)
{
    const auto light = [](const char* id, const char* line, std::optional<QString> deviceId) {
        return dto::Light { .id = QString::fromUtf8(id),
            .technologyInfo = dto::LightTechnologyInfo {
                .interfaceId = QString::fromUtf8(line), .deviceId = std::move(deviceId) } };
    };
    // A light counts as a broadcast light by its device id "16bit254". On line1, l1 has another id
    // and b1again comes after b1, so b1 wins; line3's light has no device id, and v1 has no
    // technology information and thus no line.
    const dto::LightList lights { .devices
        = { light("l1", "line1", QStringLiteral("5")), light("b1", "line1", QStringLiteral("16bit254")),
            light("b2", "line2", QStringLiteral("16bit254")),
            light("b1again", "line1", QStringLiteral("16bit254")), light("l3", "line3", std::nullopt),
            dto::Light { .id = QStringLiteral("v1") } } };
    const QHash<QString, QString> expected { { QStringLiteral("line1"), QStringLiteral("b1") },
        { QStringLiteral("line2"), QStringLiteral("b2") } };
    EXPECT_EQ(broadcastLightIdsOf(lights), expected);
    // The single look-up must agree with the one-pass result, including line3, which is missing
    // from the hash and gives an empty optional.
    for (const char* line : { "line1", "line2", "line3" }) {
        const QString id = QString::fromUtf8(line);
        EXPECT_EQ(broadcastLightIdOf(lights, id),
            expected.contains(id) ? std::make_optional(expected.value(id)) : std::nullopt)
            << line;
    }
}

// The general flag needs one gateway that is both connected and updatable, while the question
// about a single IP looks at updatability alone.
TEST(DeviceInterfaceRecordsTest, GatewayUpdateFlags)
{
    const auto gateway = [](const char* ip, bool connected, bool possible) {
        return dto::DaliEthernetInterfaceUpdateGateway {
            .ip = QString::fromUtf8(ip), .isConnected = connected, .updatePossible = possible
        };
    };
    dto::DaliEthernetInterfaceUpdateList updates { .gateways
        = { gateway("192.0.2.1", false, true), gateway("192.0.2.2", true, false) } };
    EXPECT_FALSE(isGatewayUpdateAvailable(updates));
    EXPECT_TRUE(isUpdatePossibleFor("192.0.2.1", updates));
    EXPECT_FALSE(isUpdatePossibleFor("192.0.2.2", updates));
    EXPECT_FALSE(isUpdatePossibleFor("192.0.2.3", updates));
    updates.gateways.append(gateway("192.0.2.3", true, true));
    EXPECT_TRUE(isGatewayUpdateAvailable(updates));
}

// The lane is written as its port, lane 1 as 9001 and lane 2 as 9002, and the MAC in upper case.
// The ipAddress key appears just when an IP is passed, not as an empty value.
TEST(DeviceInterfaceRecordsTest, LanesToUseCarryACheckedMac)
{
    EXPECT_EQ(dto::toJson(postDeviceInterfaceOf(domain::MAC("aa:bb:cc:00:11:22"), DaliLane::lane2)).dump(),
        R"({"macAddress":"AA:BB:CC:00:11:22","port":9002})");
    EXPECT_EQ(dto::toJson(postDeviceInterfaceOf(
                              domain::MAC("aa:bb:cc:00:11:22"), DaliLane::lane1, domain::IP("192.0.2.7")))
                  .dump(),
        R"({"macAddress":"AA:BB:CC:00:11:22","port":9001,"ipAddress":"192.0.2.7"})");
    // A MAC taken from outside data without validation never reaches a request unchecked.
    for (const char* malformed : { "AA:BB:CC:00:11:22&port=1", "", "AA:BB:CC:00:11" }) {
        // withoutValidation lets the malformed text into a MAC object, so the check has to happen
        // when the record is built, and it reports by throwing.
        EXPECT_THROW(postDeviceInterfaceOf(
                         domain::MAC::withoutValidation(QString::fromUtf8(malformed)), DaliLane::lane1),
            domain::MacValidationError)
            << malformed;
    }
}

} // namespace
} // namespace infra
