/*
 * Checks the parts of a device interface and the interface itself. The first tests cover MAC
 * validation and the mapping between DALI lanes and ports; the later ones build lanes through
 * gatewayLane() and check partial light updates, equality and hash, ordering by name and the text
 * form. Since that builder fixes all but name and details, a difference between two lanes comes
 * from those two or from the call under test.
 */
#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/mac.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace domain {
namespace {

// isMacValid() reports the reason, while the constructor throws for the same texts. Both are run
// on each row so that they cannot drift apart.
TEST(MacTest, Validation)
{
    struct Row
    {
        const char* label;
        const char* text;
        MacErrorReason reason;
    };
    // Valid is exactly six pairs of hexadecimal digits joined by colons, in either case, with
    // nothing after them. The line break row matters because $ in a regular expression also
    // matches before a final line break, and the non-ASCII row because a Unicode-aware digit class
    // would accept those characters.
    const Row rows[] = {
        { "six pairs in mixed case", "aA:0b:C1:d2:E3:ff", MacErrorReason::none },
        { "empty", "", MacErrorReason::empty },
        { "hyphens", "aa-bb-cc-dd-ee-ff", MacErrorReason::invalid },
        { "no separators", "aabbccddeeff", MacErrorReason::invalid },
        { "five pairs", "aa:bb:cc:dd:ee", MacErrorReason::invalid },
        { "seven pairs", "aa:bb:cc:dd:ee:ff:00", MacErrorReason::invalid },
        { "followed by a blank", "aa:bb:cc:dd:ee:ff ", MacErrorReason::invalid },
        { "followed by a line break", "aa:bb:cc:dd:ee:ff\n", MacErrorReason::invalid },
        { "not hexadecimal", "gg:bb:cc:dd:ee:ff", MacErrorReason::invalid },
        { "non-ASCII digit", "aa:bb:cc:dd:ee:\xd9\xa1\xd9\xa2", MacErrorReason::invalid },
        { "a single digit", "a:bb:cc:dd:ee:ff", MacErrorReason::invalid },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(MAC::isMacValid(text), row.reason);
        if (row.reason == MacErrorReason::none) {
            // An accepted address is stored in upper case, whatever the case of the input.
            EXPECT_EQ(MAC(text).text(), text.toUpper());
        } else {
            // The braces are needed: MAC(text); as a statement would declare a new variable named
            // text instead of constructing a MAC from the existing one.
            EXPECT_THROW(MAC { text }, MacValidationError);
        }
    }
    // Without validation even a two-pair text is taken. Passing true keeps the text exactly as
    // given; by default it is still turned to upper case.
    EXPECT_EQ(MAC::withoutValidation("aa:bb", true).text(), QStringLiteral("aa:bb"));
    EXPECT_EQ(MAC::withoutValidation("aa:bb").text(), QStringLiteral("AA:BB"));
    EXPECT_EQ(MAC("aa:bb:cc:dd:ee:ff"), MAC::withoutValidation("AA:BB:CC:DD:EE:FF", true));
}

TEST(DaliLaneTest, LanesAndTheirPorts)
{
    // Only 9001 and 9002 belong to a lane. Any other number, here the next port, zero and a
    // negative one, gives none instead of an error.
    const std::pair<int, DaliLane> rows[] = { { 9001, DaliLane::lane1 }, { 9002, DaliLane::lane2 },
        { 9003, DaliLane::none }, { 0, DaliLane::none }, { -9001, DaliLane::none } };
    for (const auto& [lanePort, lane] : rows)
        EXPECT_EQ(daliLaneByPort(lanePort), lane) << lanePort;
    // The way back: none has port 0, which daliLaneByPort() in turn reads as none.
    EXPECT_EQ(port(DaliLane::none), 0);
    EXPECT_EQ(port(DaliLane::lane2), 9002);
}

// Details default to null, which the tests without an address rely on. The id is the same for
// every lane built here, so it never decides a comparison or an order.
DeviceInterface gatewayLane(const char* name, std::shared_ptr<const DeviceInterfaceDetails> details = nullptr)
{
    return DeviceInterface("ethernet_AABBCC001122_9001", Name::withoutValidation(QString::fromUtf8(name)),
        DeviceInterfaceConnectionState::connected, DeviceInterfaceType::daliEthernet,
        LightParameter(Brightness::fromDali(200), ColorTemperature { 4000, 6500, 2700 }, OnState { false }),
        std::move(details), InterfaceScanInformation::notInUse(), InterfaceScanError::none, true, false);
}

TEST(DeviceInterfaceTest, LineLightParameterTakesOnStateAndBrightnessOnly)
{
    const DeviceInterface line = gatewayLane("Line");
    // Fields left empty keep the line's value: brightness goes from 200 to 120 while the on state
    // stays false.
    const LightParameter onlyBrightness(Brightness::fromDali(120), std::nullopt, std::nullopt);
    EXPECT_EQ(line.updateLightParameter(onlyBrightness).interfaceLightParameter(),
        LightParameter(Brightness::fromDali(120), ColorTemperature { 4000, 6500, 2700 }, OnState { false }));
    // The colour temperature is dropped even when given: 3000 with limits 3000 to 5000 comes in,
    // yet 4000 with 2700 to 6500 remains.
    const LightParameter everything(
        Brightness::fromDali(90), ColorTemperature { 3000, 5000, 3000 }, OnState { true });
    EXPECT_EQ(line.updateLightParameter(everything).interfaceLightParameter(),
        LightParameter(Brightness::fromDali(90), ColorTemperature { 4000, 6500, 2700 }, OnState { true }));
    // An update with nothing in it must give an equal interface.
    EXPECT_EQ(line.updateLightParameter(LightParameter::empty()), line);
}

TEST(DeviceInterfaceTest, EqualityFollowsTheSharedDetails)
{
    const auto details = std::make_shared<const EthernetDeviceInterfaceDetails>(
        MAC("aa:bb:cc:00:11:22"), IP("192.0.2.10"), DaliLane::lane1);
    const DeviceInterface line = gatewayLane("Line", details);
    // A copy shares the details object with its source, so it stays equal and must have the same
    // hash.
    EXPECT_EQ(line.copyWith(), line);
    EXPECT_EQ(qHash(line.copyWith()), qHash(line));
    EXPECT_FALSE(line.copyWith().recentlyAdded());
    EXPECT_NE(line.copyWith(true), line);
    // The arguments go by position: the third reaches isInUse() and the fourth scanInformation().
    EXPECT_EQ(line.copyWith(std::nullopt, std::nullopt, false).isInUse(), false);
    EXPECT_EQ(
        line.copyWith(std::nullopt, std::nullopt, std::nullopt, InterfaceScanInformation().copyWith(true, 40))
            .scanInformation(),
        (InterfaceScanInformation { .active = true, .progress = 40 }));

    // The same lane read again brings a new details object.
    const auto readAgain = std::make_shared<const EthernetDeviceInterfaceDetails>(
        MAC("aa:bb:cc:00:11:22"), IP("192.0.2.10"), DaliLane::lane1);
    // MAC, IP and lane match, yet the interfaces differ: the details are compared as a shared
    // object, not by content.
    EXPECT_NE(gatewayLane("Line", readAgain), line);
    // Two interfaces without details are equal, as both pointers are null.
    EXPECT_EQ(gatewayLane("Line"), gatewayLane("Line"));
}

TEST(DeviceInterfaceTest, OrderByNameNaturallyIgnoringCase)
{
    std::vector<DeviceInterface> lines { gatewayLane("line 10"), gatewayLane("Line 9"),
        gatewayLane("LINE 1") };
    // compareTo() gives a negative, zero or positive number; sort needs a true/false "comes
    // before".
    std::ranges::sort(
        lines, [](const DeviceInterface& a, const DeviceInterface& b) { return a.compareTo(b) < 0; });
    QStringList names;
    for (const DeviceInterface& line : lines)
        names.append(line.name().text());
    EXPECT_EQ(names, (QStringList { "LINE 1", "Line 9", "line 10" }));
}

TEST(DeviceInterfaceTest, TextForm)
{
    const auto details = std::make_shared<const EthernetDeviceInterfaceDetails>(
        MAC("aa:bb:cc:00:11:22"), IP("192.0.2.10"), DaliLane::lane2);
    // The whole nested text is compared, so a renamed or reordered field in any of the parts fails
    // here. The MAC appears in upper case although it was given in lower case.
    EXPECT_EQ(gatewayLane("Line", details).toString(),
        QStringLiteral(
            "DeviceInterface(id: ethernet_AABBCC001122_9001, name: Line, connectionState: "
            "DeviceInterfaceConnectionState.connected, type: DeviceInterfaceType.daliEthernet, "
            "interfaceLightParameter: "
            "LightParameter(brightness: Brightness(daliValue: 200), colorTemperature: "
            "ColorTemperature(value: "
            "4000, "
            "maximum: 6500, minimum: 2700), onState: OnState(on: false)), details: "
            "EthernetDeviceInterfaceDetails(mac: "
            "AA:BB:CC:00:11:22, ip: 192.0.2.10, daliLane: DaliLane.lane2), scanInformation: "
            "InterfaceScanInformation(type: "
            "InterfaceScanType.unknown, active: false, progress: 100, deviceCount: 0, lightCount: 0, "
            "sensorCount: 0, "
            "switchCount: 0), interfaceError: InterfaceScanError.none, isInUse: true, recentlyAdded: false, "
            "firmwareUpdatePossible: false)"));
}

} // namespace
} // namespace domain
