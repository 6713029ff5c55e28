/*
 * Extends an installed demo by reading JSON records from the controller's resource store, changing
 * local copies and writing them back whole. It first puts the south gateway's lane in use, then
 * adds devices on both lines, and last adds positions and a floor to the building structure.
 * Records refer to one another by URL, so the URLs built by the small JSON helpers have to agree
 * with the paths under which the records are stored. The interface, Ethernet and structure records
 * must exist beforehand.
 */
#include "support/controller/demo_assignments.h"

namespace test {
namespace {

using Json = ResourceStore::Json;

const std::string north = "eth_00ab12345601_9001";
const std::string south = "eth_00ab12345602_9001";

// Ties a device to its line: the line and device are repeated as ids and joined in the URL. Line
// north with device "1" gives "rest/mods/dali/interfaces/eth_00ab12345601_9001/devices/1".
Json technology(const std::string& line, const std::string& device, const char* type = "DaliDevice")
{
    return { { "type", type }, { "location", "External" },
        { "url", "rest/mods/dali/interfaces/" + line + "/devices/" + device }, { "interfaceId", line },
        { "deviceId", device } };
}

// The id also decides the name and the URL, so "al1" becomes "Light al1" at
// "rest/devices/lights/al1", the path under which append stores it.
Json light(const std::string& id, const char* type, const std::string& line, const std::string& device)
{
    return { { "id", id }, { "type", type }, { "name", "Light " + id },
        { "url", "rest/devices/lights/" + id }, { "virtual", false },
        { "technologyInfo", technology(line, device) } };
}

Json pushButton(const std::string& id, const std::string& line, const std::string& device)
{
    return { { "id", id }, { "type", "pushbutton" }, { "name", "Button " + id },
        { "url", "rest/devices/controls/switches/" + id }, { "broadcastConnectionEnabled", true },
        { "buttonState", "Released" }, { "technologyInfo", technology(line, device, "Dali") } };
}

// A finished scan. The total is the sum of the three counts, so scan(3, 1, 4) reports 8 found
// devices and the two can't disagree.
Json scan(int lights, int sensors, int switches)
{
    return { { "active", false }, { "foundDevices", lights + sensors + switches }, { "mode", "PartialScan" },
        { "progress", 100 },
        { "specificDeviceCount", { { "lights", lights }, { "sensors", sensors }, { "switches", switches } } },
        { "doubleAddressingDetected", false }, { "doubleAddressingDetection", false } };
}

// Keeps a list and the single record in step: the item goes to the end of the list and is also
// stored whole under its own "url", which it must have. A missing list is started empty. The count
// is taken after the item is added, so the first device of a new list gives deviceCount 1; lists
// under another key get no count.
void append(ResourceStore& store, const QString& listPath, const char* key, const Json& item)
{
    Json list = store.get(listPath).value_or(Json { { key, Json::array() } });
    list[key].push_back(item);
    if (std::string(key) == "devices")
        list["deviceCount"] = list[key].size();
    store.set(listPath, list);
    store.set(QString::fromStdString(item.at("url").get<std::string>()), item);
}

void useSouthLane(ResourceStore& store)
{
    // The result of get is dereferenced, so this record and the Ethernet one below must be in the
    // store already.
    Json lines = *store.get(QStringLiteral("rest/mods/dali/interfaces"));
    lines["daliInstances"].push_back({ { "baseTechUrl", "rest/mods/dali/interfaces/" + south },
        { "busShortCircuit", "false" }, { "connectionState", "connected" },
        { "daliInstanceType", "ethernet" }, { "setupInformation", "" } });
    // Counted from the array after the addition, so one line in use before becomes two.
    lines["daliInstancesCount"] = lines["daliInstances"].size();
    store.set(QStringLiteral("rest/mods/dali/interfaces"), lines);
    Json ethernet = *store.get(QStringLiteral("rest/mods/dali/ethernet"));
    for (Json& lane : ethernet["availableInstances"]) {
        // Both MAC address and port are needed to pick the lane, since a gateway's lanes share the
        // MAC address: port 9002 of the same gateway must stay free.
        if (lane["macAddress"] == "00:AB:12:34:56:02" && lane["port"] == 9001) {
            lane["currentlyInUse"] = true;
            lane["baseTechUrl"] = "rest/mods/dali/interfaces/" + south;
            // The lane is copied into the second list, so it has to be marked as in use and given
            // its URL first; later changes to `lane` would not reach the copy.
            ethernet["interfacesInUse"].push_back(lane);
        }
    }
    store.set(QStringLiteral("rest/mods/dali/ethernet"), ethernet);
    store.set(QString::fromStdString("rest/mods/dali/interfaces/" + north + "/busscan"), scan(3, 1, 4));
    store.set(QString::fromStdString("rest/mods/dali/interfaces/" + south + "/busscan"), scan(3, 0, 0));
}

void addDevices(ResourceStore& store)
{
    const QString lights = QStringLiteral("rest/devices/lights");
    append(store, lights, "devices", light("al1", "dimmablelight", north, "1"));
    append(store, lights, "devices", light("al2", "onofflight", north, "2"));
    // The virtual light has no technologyInfo of its own. Its two channels carry one each,
    // pointing at a cluster of the north line.
    Json virtualLight = { { "id", "av1" }, { "type", "wwcwlight" }, { "name", "Light av1" },
        { "url", "rest/devices/lights/av1" }, { "virtual", true } };
    for (const char* channel : { "coldwhite", "warmwhite" }) {
        // The channel's id is the light's id plus the first letter of the channel's name: "av1c"
        // for coldwhite and "av1w" for warmwhite.
        virtualLight["channels"][channel]
            = { { "id", std::string("av1") + channel[0] }, { "type", "channel" },
                  { "technologyInfo",
                      { { "type", "ClusterDevice" }, { "location", "Internal" },
                          { "url", "rest/mods/dali/interfaces/" + north + "/clusters/" + channel },
                          { "interfaceId", north } } } };
    }
    append(store, lights, "devices", virtualLight);
    Json broadcast = light("ab1", "dimmablelight", north, "16bit254");
    // Replaces what light() filled in: the broadcast light is an internal cluster whose URL ends
    // in "/broadcast", not an external device under "/devices/16bit254".
    broadcast["technologyInfo"] = { { "type", "ClusterDevice" }, { "location", "Internal" },
        { "url", "rest/mods/dali/interfaces/" + north + "/broadcast" }, { "interfaceId", north },
        { "deviceId", "16bit254" } };
    append(store, lights, "devices", broadcast);
    store.set(QStringLiteral("rest/devices/lights/ab1/onoff"), { { "on", false } });
    store.set(QStringLiteral("rest/devices/lights/ab1/levelcontrol"),
        { { "level", 254 }, { "maxLevel", 254 }, { "minLevel", 85 } });
    // The line's own record of device 3. Its publicUrl leads to the sensor "as1", whose urlTech
    // leads back here, so the two paths must be changed together.
    store.set(QString::fromStdString("rest/mods/dali/interfaces/" + north + "/devices/3"),
        { { "daliAddress", { { "address", 3 }, { "is24bit", false } } }, { "deviceIsReachable", true },
            { "serialNumber", "D-3" }, { "GTIN", "4000000000020" }, { "lampFailure", false },
            { "publicUrl", "rest/devices/controls/sensors/as1" } });
    // The third character of the id gives the device number: "bl1" is device "11", "bl2" is "12"
    // and "bl3" is "13".
    for (const char* id : { "bl1", "bl2", "bl3" })
        append(store, lights, "devices", light(id, "dimmablelight", south, std::string("1") + id[2]));
    append(store, QStringLiteral("rest/devices/controls/sensors"), "devices",
        { { "id", "as1" }, { "type", "identifiablemotionsensor" }, { "motionDetected", false },
            { "tags", Json::array() }, { "name", "Sensor as1" },
            { "url", "rest/devices/controls/sensors/as1" },
            { "urlTech", "rest/mods/dali/interfaces/" + north + "/devices/3" },
            { "technologyInfo", technology(north, "3", "Dali") } });
    // The four buttons share device "4", which is what makes them one coupler.
    for (const char* id : { "ak1", "ak2", "ak3", "ak4" })
        append(
            store, QStringLiteral("rest/devices/controls/switches"), "devices", pushButton(id, north, "4"));
}

Json position(const char* id, double x, double y, int typesId, Json devices = Json::array())
{
    return { { "id", id }, { "positionx", x }, { "positiony", y }, { "positionz", 3 }, { "rotationx", 0 },
        { "rotationy", 0 }, { "rotationz", 0 }, { "typesId", typesId }, { "devices", std::move(devices) } };
}

// The parent is fixed to "ff", the id of the floor added in extendStructure, so these rooms belong
// on that floor.
Json room(const char* id, const char* name, int sortIndex, Json positions)
{
    return { { "id", id }, { "name", name }, { "type", "room" }, { "actionCount", 0 },
        { "sortIndex", sortIndex }, { "parentId", "ff" }, { "structureUrl", "" },
        { "groupIds", Json::array() }, { "tags", Json::array() },
        { "devicePositions", std::move(positions) } };
}

void extendStructure(ResourceStore& store)
{
    const QString path = QStringLiteral("rest/devices/structures/");
    Json structures = *store.get(path);
    Json& floors = structures["projects"][0]["floors"];
    // A reference into the floors array. The office's positions are added before the new floor
    // because adding an element may move the array's contents and leave this reference dangling.
    Json& office = floors[0]["rooms"][0];
    office["devicePositions"].push_back(position("lp", 1, 1, 0));
    office["devicePositions"].push_back(position("sp", 1, 3, 1));
    office["devicePositions"].push_back(position("bp", 5, 3, 2));
    // The devices stand in the room by URL, so these strings must match the URLs light() makes for
    // the same ids.
    const Json meetingDevices
        = Json::array({ "rest/devices/lights/bl1", "rest/devices/lights/bl2", "rest/devices/lights/bl3" });
    floors.push_back({ { "id", "ff" }, { "name", "First floor" }, { "type", "floor" }, { "actionCount", 0 },
        { "sortIndex", 1 }, { "backgroundimage", "" }, { "parentId", "demo" }, { "structureUrl", "" },
        { "tags", Json::array() },
        { "rooms",
            Json::array({ room("meeting", "Meeting", 0,
                              Json::array({ position("meetingroom", -1, -1, 0, meetingDevices) })),
                room("storage", "Storage", 1, Json::array()) }) } });
    // The changes so far were made to a local copy and reach the controller with this write.
    store.set(path, structures);
}

} // namespace

void installAssignmentDemo(SimulatedController& controller)
{
    ResourceStore& store = controller.resources();
    useSouthLane(store);
    addDevices(store);
    extendStructure(store);
}

} // namespace test
