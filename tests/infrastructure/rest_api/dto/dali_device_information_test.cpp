/*
 * Checks how a controller's JSON answer becomes a map from public device id to DALI device record,
 * and which answers are refused. Two builders wrap one shared set of line resources, once inside
 * the interfaces object and once beside it, and the parsed lists are compared with a hand-written
 * expectation. Smaller inline answers are compared by their printed form or by the exact text of
 * the JsonTypeError they raise. The last test reads a single device record outside a list, through
 * the shared golden helpers.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/device_information/dali_device_information_list.h"

#include <gtest/gtest.h>

#include <string>

using test::Failure;

namespace {

// The members of the interfaces resource itself.
constexpr const char* interfacesMembers
    = R"("daliInstancesCount": 2, "daliInstancesFoundCount": 2, "eventSupport": {"active": true},
  "daliInstances": [{"baseTechUrl": "rest/mods/dali/interfaces/uart__dev_ttyAPP0", "busShortCircuit": "false",
    "connectionState": "connected", "daliInstanceType": "uart", "setupInformation": ""},
   {"baseTechUrl": "rest/mods/dali/interfaces/eth_aabbcc001122_9001", "busShortCircuit": "false",
    "connectionState": "connected", "daliInstanceType": "ethernet", "setupInformation": ""}])";

// The resources below the lines of a controller with its built-in line and one gateway lane: a luminaire,
// a multi-sensor, an input device, a push-button coupler, an entry without public paths, and the line
// resources that are no device entries. The gateway's luminaire reports light l7 again and wins.
constexpr const char* lineResources = R"(
"rest/mods/dali/interfaces/uart__dev_ttyAPP0": {"state": "connected"},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices": {"deviceCount": 5},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/button": {"publicUrl": "rest/devices/controls/switches/internal"},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/busscan": {"active": false},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/0": {"daliAddress": {"address": 0, "is24bit": false},
  "deviceIsReachable": true, "serialNumber": "S-0", "GTIN": "0x0448d79fccc9", "lampFailure": false,
  "publicUrl": "rest/devices/lights/l7", "deviceType": "dimmablelight"},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/1": {"daliAddress": {"address": 1, "is24bit": true},
  "deviceIsReachable": false, "serialNumber": "S-1", "GTIN": "0x03a525f09035", "publicUrl": null,
  "publicBrightnessSensorUrl": "rest/devices/controls/sensors/ls1", "publicMovementSensorUrl": "rest/devices/controls/sensors/ms1",
  "publicBrightnessSensorDiffuseUrl": null},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/2": {"daliAddress": {"address": 2, "is24bit": true},
  "deviceIsReachable": true, "serialNumber": "S-2", "GTIN": "0x01e2c4d6b8f3", "lampFailure": null,
  "instances": [{"instanceUrl": "rest/devices/controls/sensors/in1"}, {"instanceType": "button"},
   {"instanceUrl": null}, {"instanceUrl": "rest/devices/controls/switches/in2"}]},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/3": {"daliAddress": {"address": 3, "is24bit": true},
  "deviceIsReachable": true, "serialNumber": "S-3", "GTIN": "0x01e2c4d6a715",
  "buttonParameters": [{"publicUrl": "rest/devices/controls/switches/b1"}, {"publicUrl": "rest/devices/controls/switches/b2"},
   {"buttonIndex": 3}, {"publicUrl": null}, {"publicUrl": "rest/devices/controls/switches/b4"}]},
"rest/mods/dali/interfaces/uart__dev_ttyAPP0/devices/4": {"deviceType": "unknown"},
"rest/mods/dali/interfaces/eth_aabbcc001122_9001/devices/": {"daliAddress": {"address": 9, "is24bit": false},
  "deviceIsReachable": true, "serialNumber": "S-9", "GTIN": "", "lampFailure": true,
  "publicUrl": "rest/devices/lights/l7"})";

std::string showChildrenAnswer()
{
    // Neither constant has outer braces or a comma at its end, so the join adds both; a member
    // appended to either must keep that form or the text stops being valid JSON.
    return std::string("{\"rest/mods/dali/interfaces\": {") + interfacesMembers + "," + lineResources + "}}";
}

// The "rest" subtree of the whole configuration: the entries stand beside the interfaces resource.
std::string wholeConfiguration()
{
    // The interfaces object is closed before lineResources, which makes the entries its siblings.
    // l7 and ms1 also appear under their own public paths; those resources carry no DALI data and
    // must add nothing to the map.
    return std::string(R"({"rest/system": {"name": "quorvane"},
"rest/devices/lights": {"deviceCount": 1, "devices": [{"id": "l7", "type": "light"}]},
"rest/devices/lights/l7": {"id": "l7", "type": "light", "url": "rest/devices/lights/l7"},
"rest/mods/dali/interfaces": {)")
        + interfacesMembers + "}," + lineResources
        + R"(, "rest/devices/controls/sensors/ms1": {"id": "ms1", "type": "identifiablemotionsensor"}})";
}

// lampFailure is optional because a missing or null value must stay apart from a reported false.
dto::DaliDeviceInformation information(qint64 address, bool is24bit, bool reachable, const char* serial,
    const char* gtin, std::optional<bool> lampFailure)
{
    return dto::DaliDeviceInformation { .daliAddress = { .address = address, .is24bit = is24bit },
        .deviceIsReachable = reachable,
        .serialNumber = QString::fromUtf8(serial),
        .gtin = QString::fromUtf8(gtin),
        .lampFailure = lampFailure };
}

dto::DaliDeviceInformationList expectedList()
{
    const auto multiSensor = information(1, true, false, "S-1", "0x03a525f09035", std::nullopt);
    const auto inputDevice = information(2, true, true, "S-2", "0x01e2c4d6b8f3", std::nullopt);
    const auto coupler = information(3, true, true, "S-3", "0x01e2c4d6a715", std::nullopt);
    // A device is entered under each public path that names it. Null or missing paths give no id,
    // so the coupler has b1, b2 and b4 but nothing for its third and fourth elements. l7 has the
    // gateway's values (address 9, S-9), yet it stands first, because replacing an entry keeps its
    // position.
    return dto::DaliDeviceInformationList(dto::DaliDeviceInformationList::Map {
        { "l7", information(9, false, true, "S-9", "", true) },
        { "ls1", multiSensor },
        { "ms1", multiSensor },
        { "in1", inputDevice },
        { "in2", inputDevice },
        { "b1", coupler },
        { "b2", coupler },
        { "b4", coupler },
    });
}

dto::DaliDeviceInformationList read(const std::string& text)
{
    return dto::DaliDeviceInformationList::fromJson(dto::Json::parse(text));
}

// The button resource guards the key filter: it has a publicUrl but no address or GTIN, so taking
// it for a device entry would make the read throw. The gateway key ends in "devices/" with nothing
// after the slash and still counts as an entry.
TEST(DaliDeviceInformationTest, EntriesInsideAndBesideTheInterfacesGiveTheSameMap)
{
    const dto::DaliDeviceInformationList inside = read(showChildrenAnswer());
    const dto::DaliDeviceInformationList beside = read(wholeConfiguration());
    EXPECT_EQ(inside, expectedList());
    EXPECT_EQ(beside, inside);
    // Equal lists must hash equally, or a lookup in a hash container could miss an equal key.
    EXPECT_EQ(qHash(beside), qHash(inside));

    // The ids follow the order of the entries in the answer. The gateway's key would sort before
    // uart__dev_ttyAPP0, so reading in sorted key order would let S-0 win l7 instead of S-9.
    QStringList ids;
    for (const auto& entry : inside.deviceInformations())
        ids.append(entry.first);
    EXPECT_EQ(ids, (QStringList { "l7", "ls1", "ms1", "in1", "in2", "b1", "b2", "b4" }));
}

// The cache hands a copy to every reader; the copies read the one map instead of copying every entry, and
// a list moved away from keeps its entries.
TEST(DaliDeviceInformationTest, CopiesShareTheirEntries)
{
    dto::DaliDeviceInformationList original = read(showChildrenAnswer());
    const dto::DaliDeviceInformationList copy = original;
    // Compares addresses, not contents: equal contents would also pass if the copy had duplicated
    // the map.
    EXPECT_EQ(&copy.deviceInformations(), &original.deviceInformations());

    const dto::DaliDeviceInformationList moved = std::move(original);
    EXPECT_EQ(moved, copy);
    // Reading the moved-from list is intended. A defaulted move of a shared pointer would leave it
    // null, so a class that holds its map that way must copy the pointer on a move to keep this
    // call valid.
    EXPECT_EQ(original.deviceInformations().size(), copy.deviceInformations().size());
}

TEST(DaliDeviceInformationTest, SmallAnswers)
{
    struct Row
    {
        const char* label;
        const char* answer;
        const char* text;
    };
    // The id is taken by position from the front, not as the last segment. Splitting
    // rest/devices/lights/a at the slashes puts "a" at index 3; with a leading slash an empty
    // segment comes first, so index 3 is "lights" and that becomes the id.
    const Row rows[] = {
        { "no device entries", R"({"rest/mods/dali/interfaces": {"daliInstancesCount": 0}})",
            "DaliDeviceInformationList(deviceInformations: {})" },
        { "entry beside an empty interfaces object",
            R"({"rest/mods/dali/interfaces": {}, "rest/mods/dali/interfaces/x/devices/1": {"publicUrl":
            "rest/devices/lights/a", "daliAddress": {"address": 4, "is24bit": false}, "deviceIsReachable": true,
            "serialNumber": "s", "GTIN": "g"}})",
            "DaliDeviceInformationList(deviceInformations: {a: DaliDeviceInformation(daliAddress: "
            "DaliAddress(address: 4, is24bit: false), deviceIsReachable: true, serialNumber: s, gtin: g, "
            "lampFailure: null)})" },
        { "a path with a leading slash moves its segments on",
            R"({"rest/mods/dali/interfaces": {"rest/mods/dali/interfaces/x/devices/1": {"publicUrl":
            "/rest/devices/lights/a", "daliAddress": {"address": 4, "is24bit": false}, "deviceIsReachable": true,
            "serialNumber": "s", "GTIN": "g", "lampFailure": false}}})",
            "DaliDeviceInformationList(deviceInformations: {lights: DaliDeviceInformation(daliAddress: "
            "DaliAddress(address: 4, is24bit: false), deviceIsReachable: true, serialNumber: s, gtin: g, "
            "lampFailure: false)})" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(read(row.answer).toString(), QString::fromUtf8(row.text));
    }
}

TEST(DaliDeviceInformationTest, MalformedAnswersFailAsAWhole)
{
    const char* const entryKey = "rest/mods/dali/interfaces/x/devices/1";
    // The entry is pasted in as raw JSON, so "7" becomes the number 7 and not a text.
    const auto withEntry = [entryKey](const std::string& entry) {
        return std::string(R"({"rest/mods/dali/interfaces": {")") + entryKey + "\": " + entry + "}}";
    };
    // Owning strings, because withEntry and the joined messages return temporaries; a const char*
    // into them would dangle once the row is built.
    struct Row
    {
        const char* label;
        std::string answer;
        std::string message;
    };
    // The error path goes from the list straight to the entry key, without the interfaces key
    // between them, although the entry is nested in that object.
    const std::string at = std::string("DaliDeviceInformationList.") + entryKey;
    // A light path needs 4 segments and a sensor or instance path 5, because the id sits at index
    // 3 or 4: rest/devices/lights has 3, x/y has 2. The short-path rows lack address and GTIN, yet
    // the path is reported, so ids are worked out before the rest of the record is read.
    const Row rows[] = {
        { "no interfaces resource", R"({"rest/system": {}})",
            "DaliDeviceInformationList.rest/mods/dali/interfaces: expected an object, found nothing" },
        { "interfaces resource not an object", R"({"rest/mods/dali/interfaces": []})",
            "DaliDeviceInformationList.rest/mods/dali/interfaces: expected an object, found an array" },
        { "entry not an object", withEntry("7"), at + ": expected an object, found an integer" },
        { "public path not a text", withEntry(R"({"publicUrl": 5})"),
            at + ".publicUrl: expected a text, found an integer" },
        { "instances not a list", withEntry(R"({"instances": {}})"),
            at + ".instances: expected an array, found an object" },
        { "button element not an object", withEntry(R"({"buttonParameters": ["b"]})"),
            at + ".buttonParameters[0]: expected an object, found a text" },
        { "entry with an id lacks the GTIN",
            withEntry(
                R"({"publicUrl": "rest/devices/lights/a", "daliAddress": {"address": 1, "is24bit": false},
            "deviceIsReachable": true, "serialNumber": "s"})"),
            at + ".GTIN: expected a text, found nothing" },
        { "address with a fraction",
            withEntry(
                R"({"publicUrl": "rest/devices/lights/a", "daliAddress": {"address": 1.0, "is24bit": false},
            "deviceIsReachable": true, "serialNumber": "s", "GTIN": "g"})"),
            at + ".daliAddress.address: expected an integer, found a real number" },
        { "light path too short", withEntry(R"({"publicUrl": "rest/devices/lights"})"),
            at + ".publicUrl: expected a path of at least 4 segments" },
        { "sensor path too short",
            withEntry(R"({"publicMovementSensorUrl": "rest/devices/controls/sensors"})"),
            at + ".publicMovementSensorUrl: expected a path of at least 5 segments" },
        { "instance path too short", withEntry(R"({"instances": [{"instanceUrl": "x/y"}]})"),
            at + ".instances[0].instanceUrl: expected a path of at least 5 segments" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        try {
            const auto list = read(row.answer);
            // ADD_FAILURE does not stop the test, so the remaining rows still run after one that
            // was wrongly accepted.
            ADD_FAILURE() << "read succeeded: " << list.toString();
        } catch (const dto::JsonTypeError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

TEST(DaliDeviceInformationTest, RecordsOfOneDevice)
{
    // The inputs list their keys in another order than the output: reading goes by name, writing
    // has a fixed order. A null lampFailure is read as no value, and its key is then left out when
    // written, so that input does not come back as it was.
    const test::Golden rows[] = {
        { "lamp failure absent",
            R"({"lampFailure":null,"GTIN":"g","serialNumber":"s","deviceIsReachable":false,"daliAddress":{"is24bit":true,"address":63}})",
            "DaliDeviceInformation(daliAddress: DaliAddress(address: 63, is24bit: true), deviceIsReachable: "
            "false, "
            "serialNumber: s, gtin: g, lampFailure: null)",
            R"({"daliAddress":{"address":63,"is24bit":true},"deviceIsReachable":false,"serialNumber":"s","GTIN":"g"})" },
        { "lamp failure reported",
            R"({"GTIN":"g","serialNumber":"s","deviceIsReachable":true,"daliAddress":{"is24bit":false,"address":0},"lampFailure":true})",
            "DaliDeviceInformation(daliAddress: DaliAddress(address: 0, is24bit: false), deviceIsReachable: "
            "true, "
            "serialNumber: s, gtin: g, lampFailure: true)",
            R"({"daliAddress":{"address":0,"is24bit":false},"deviceIsReachable":true,"serialNumber":"s","GTIN":"g",)"
            R"("lampFailure":true})" },
    };
    test::expectGoldens<dto::DaliDeviceInformation>(rows);

    // Keys are case-sensitive: the field prints as gtin but its JSON key is GTIN, so a lower-case
    // key counts as missing.
    const test::FailureRow failures[] = {
        { "GTIN in lower case",
            R"({"gtin":"g","serialNumber":"s","deviceIsReachable":true,"daliAddress":{"is24bit":false,"address":0}})",
            Failure::type, "DaliDeviceInformation.GTIN: expected a text, found nothing" },
        { "24-bit flag missing",
            R"({"GTIN":"g","serialNumber":"s","deviceIsReachable":true,"daliAddress":{"address":0}})",
            Failure::type, "DaliDeviceInformation.daliAddress.is24bit: expected a bool, found nothing" },
    };
    test::expectFailures<dto::DaliDeviceInformation>(failures);
}

} // namespace
