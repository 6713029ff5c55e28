/*
 * Adds sensors, push-buttons, groups and luminaires to a demo installation in three passes over
 * the controller's resource store. The first appends short entries to the lists, the second stores
 * the detailed records behind those entries, and the third places some of the devices in rooms.
 * The second pass reads the switches list back to build the button records, so it depends on the
 * first. Ids, names and URLs appear in both the list entries and the details and have to be kept
 * equal by hand.
 */
#include "support/controller/demo_inputs.h"

#include "support/controller/session_fixture.h"

namespace test {
namespace {

using Json = ResourceStore::Json;

// Entries appended to the controller's lists.
constexpr const char* listEntries = R"({
"rest/devices/lights": {"devices": [
  {"id": "l2", "type": "dimmablelight", "name": "Entrance", "url": "rest/devices/lights/l2"},
  {"id": "l3", "type": "dimmablelight", "name": "Store", "url": "rest/devices/lights/l3"},
  {"id": "l4", "type": "emergencylight", "name": "Exit sign", "url": "rest/devices/lights/l4"}]},
"rest/devices/lights/groups": {"groups": [
  {"id": "g2", "name": "Entrance", "url": "rest/devices/lights/groups/g2", "type": "light", "deviceCount": 1},
  {"id": "g3", "name": "Night light", "url": "rest/devices/lights/groups/g3", "type": "light", "deviceCount": 1}]},
"rest/devices/controls/sensors": {"devices": [
  {"id": "ms1", "type": "identifiablelightsensor", "tags": [], "name": "Multi-sensor;LightSensor 1", "url": "rest/devices/controls/sensors/ms1"},
  {"id": "ms2", "type": "identifiablemotionsensor", "tags": [], "name": "Multi-sensor;MotionSensor 2", "url": "rest/devices/controls/sensors/ms2"}]},
"rest/devices/controls/switches": {"devices": [
  {"id": "k1a", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 0", "url": "rest/devices/controls/switches/k1a", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k1b", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 1", "url": "rest/devices/controls/switches/k1b", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k1c", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 2", "url": "rest/devices/controls/switches/k1c", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k1d", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 3", "url": "rest/devices/controls/switches/k1d", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k2a", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 0", "url": "rest/devices/controls/switches/k2a", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k2b", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 1", "url": "rest/devices/controls/switches/k2b", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k2c", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 2", "url": "rest/devices/controls/switches/k2c", "broadcastConnectionEnabled": false, "buttonState": "Released"},
  {"id": "k2d", "type": "pushbutton", "name": "LMS Quorvane DALI Key 4; Instance 3", "url": "rest/devices/controls/switches/k2d", "broadcastConnectionEnabled": false, "buttonState": "Released"}]}
})";

// The address is used both as the device id and as the end of the technical URL: address 5 gives
// deviceId "5" and "tech/dali/1/5".
Json inputLight(const char* id, const char* type, const char* name, int address)
{
    return Json { { "id", id }, { "type", type }, { "name", name },
        { "url", std::string("rest/devices/lights/") + id }, { "virtual", false },
        { "technologyInfo",
            { { "type", "DaliDevice" }, { "location", "External" },
                { "url", "tech/dali/1/" + std::to_string(address) }, { "interfaceId", "dali1" },
                { "deviceId", std::to_string(address) } } } };
}

// A group of exactly one luminaire, which is why deviceCount is fixed at 1. The luminaire is given
// by id and name, and these should match its own record.
Json group(const char* id, const char* name, const char* lightId, const char* lightName)
{
    return Json { { "id", id }, { "name", name }, { "type", "light" }, { "actionCount", 0 },
        { "deviceCount", 1 }, { "sceneCount", 0 }, { "eventSupport", { { "active", true } } },
        { "deviceComponent", { { "active", true } } },
        { "devices", Json::array({ { { "id", lightId }, { "type", "light" }, { "name", lightName } } }) },
        { "actions", Json::array() }, { "scenes", Json::array() }, { "tags", Json::array() } };
}

// One function of the multi-sensor. Device id, extendedDeviceId and serial number are the same for
// both functions and show that they are one device; the technical URL ends in the function's own
// id, as in "tech/ms/10/ms1".
Json sensor(const char* id, const char* type, const char* name)
{
    return Json { { "id", id }, { "type", type }, { "tags", Json::array() }, { "name", name },
        { "url", std::string("rest/devices/controls/sensors/") + id },
        { "technologyInfo",
            { { "deviceId", "10" }, { "type", "DaliDevice" }, { "location", "External" },
                { "url", std::string("tech/ms/10/") + id }, { "interfaceId", "dali1" },
                { "extendedDeviceId", "tech/ms/10" } } },
        { "deviceInformation",
            { { "gtin", "0x03a525f09024" }, { "manufacturerName", "Steinel" }, { "serialNumber", "MS-10" },
                { "productName", "Dual HF" } } } };
}

// Starts from the list entry, so the detailed record can't differ from it in name, URL or state,
// and adds the technical data. The buttons of one coupler get the same URL and serial number: for
// "k1" these are "tech/key4/k1" and "K4-k1".
Json couplerButton(const Json& listed, const std::string& coupler)
{
    Json button = listed;
    button["technologyInfo"] = { { "location", "External" }, { "type", "DaliDevice" },
        { "url", "tech/key4/" + coupler }, { "interfaceId", "dali1" } };
    button["deviceInformation"] = { { "gtin", "0x01e2c4d6a715" }, { "manufacturerName", "OMBRIX" },
        { "serialNumber", "K4-" + coupler }, { "productName", "LMS Quorvane DALI Key 4" } };
    return button;
}

// Walks the parsed additions by list path and then by member. Entries go behind those already in a
// list, so the devices of the basic demo stay.
void appendListEntries(ResourceStore& store)
{
    const Json additions = Json::parse(listEntries);
    for (auto it = additions.begin(); it != additions.end(); ++it) {
        const QString path = QString::fromStdString(it.key());
        // A missing list starts as an empty object; its member is then created as null by the
        // lookup below, and push_back turns null into an array.
        Json list = store.get(path).value_or(Json::object());
        for (auto member = it.value().begin(); member != it.value().end(); ++member) {
            for (const Json& entry : member.value())
                list[member.key()].push_back(entry);
            // The name of the count depends on the member, and the value is taken after the
            // additions. A switches list that was empty ends with deviceCount 8.
            const char* countKey = member.key() == "groups" ? "groupCount" : "deviceCount";
            list[countKey] = list[member.key()].size();
        }
        store.set(path, list);
    }
}

void addDetails(ResourceStore& store)
{
    // Ids, types and names repeat those in listEntries. Neither l3 nor l4 is put in a group below.
    store.set(QStringLiteral("rest/devices/lights/l2"), inputLight("l2", "dimmablelight", "Entrance", 5));
    store.set(QStringLiteral("rest/devices/lights/l3"), inputLight("l3", "dimmablelight", "Store", 6));
    store.set(QStringLiteral("rest/devices/lights/l4"), inputLight("l4", "emergencylight", "Exit sign", 7));
    // Both groups get the same luminaire, "l2", so switching between them concerns one shared
    // device. The names must match the group entries in listEntries.
    for (const auto& [id, name] : { std::pair { "g2", "Entrance" }, std::pair { "g3", "Night light" } }) {
        const QString path = QStringLiteral("rest/devices/lights/groups/") + QLatin1String(id);
        store.set(path, group(id, name, "l2", "Entrance"));
        // Switching state and level are resources of their own below the group's path, so they are
        // stored separately from the group record.
        store.set(path + QStringLiteral("/onoff"),
            Json { { "on", false }, { "eventSupport", { { "active", true } } } });
        store.set(path + QStringLiteral("/levelcontrol"),
            Json { { "level", 200 }, { "maxLevel", 254 }, { "minLevel", 85 }, { "perceivedBrightness", 80 },
                { "readOnly", false } });
    }
    // The motion sensor needs one member more than sensor() supplies; the light sensor is stored
    // as it comes.
    Json motion = sensor("ms2", "identifiablemotionsensor", "Multi-sensor;MotionSensor 2");
    motion["motionDetected"] = false;
    store.set(QStringLiteral("rest/devices/controls/sensors/ms2"), motion);
    store.set(QStringLiteral("rest/devices/controls/sensors/ms1"),
        sensor("ms1", "identifiablelightsensor", "Multi-sensor;LightSensor 1"));
    // The door sensor drives the office's presence control.
    Json doorGroup = *store.get(QStringLiteral("rest/devices/controls/sensors/groups/msg1"));
    doorGroup["devices"] = Json::array({ { { "id", "s1" }, { "type", "identifiablemotionsensor" },
        { "url", "rest/devices/controls/sensors/s1" }, { "name", "Motion" } } });
    store.set(QStringLiteral("rest/devices/controls/sensors/groups/msg1"), doorGroup);
    // What the line knows of the multi-sensor's two functions.
    for (const auto& [id, key] : { std::pair { "ms1", "publicBrightnessSensorUrl" },
             std::pair { "ms2", "publicMovementSensorUrl" } }) {
        // Stored at the very path that sensor() puts into technologyInfo, so following that URL
        // finds this record. The member that leads back to the public sensor has a different name
        // for each function: publicBrightnessSensorUrl for "ms1" and publicMovementSensorUrl for
        // "ms2".
        store.set(QStringLiteral("tech/ms/10/") + QLatin1String(id),
            Json { { "GTIN", "0x03a525f09024" }, { "deviceIsReachable", true },
                { key, std::string("rest/devices/controls/sensors/") + id } });
    }
    // A local copy of the list, so the writes in the loop don't change what it walks over. Its
    // "devices" member is sure to exist because appendListEntries has added the buttons.
    const Json switches = *store.get(QStringLiteral("rest/devices/controls/switches"));
    for (const Json& listed : switches["devices"]) {
        const std::string id = listed["id"];
        // Ids with other beginnings, such as the controller's own button, are passed over and keep
        // the records they have. The first two characters name the coupler, so "k1a" to "k1d" all
        // belong to "k1".
        const QString path = QStringLiteral("rest/devices/controls/switches/") + QString::fromStdString(id);
        if (id.starts_with("k1") || id.starts_with("k2"))
            store.set(path, couplerButton(listed, id.substr(0, 2)));
    }
}

// The entrance light, and the office's multi-sensor and first coupler on the demo floor; the second coupler
// stands in no room, so a filter on any room hides it.
void placeDevices(ResourceStore& store)
{
    const QString path = QStringLiteral("rest/devices/structures/");
    Json structures = *store.get(path);
    // A reference into the local copy. The structure must already have a project with a floor of
    // at least two rooms, the office first and the entrance second.
    Json& rooms = structures["projects"][0]["floors"][0]["rooms"];
    // Height and rotation are the same for all three positions. The type is 0 for the luminaire, 1
    // for the sensor and 2 for the push-button.
    const auto position = [](const char* id, double x, double y, int type, Json devices) {
        return Json { { "id", id }, { "positionx", x }, { "positiony", y }, { "positionz", 3 },
            { "rotationx", 0 }, { "rotationy", 0 }, { "rotationz", 0 }, { "typesId", type },
            { "devices", std::move(devices) } };
    };
    // One position holds both sensor URLs, because the two functions sit in one housing.
    rooms[0]["devicePositions"].push_back(position("multi", 1.5, 3, 1,
        Json::array({ "rest/devices/controls/sensors/ms1", "rest/devices/controls/sensors/ms2" })));
    // The coupler is placed through its first button alone; "k1b" to "k1d" are not named at any
    // position here.
    rooms[0]["devicePositions"].push_back(
        position("keys", 0.3, 2, 2, Json::array({ "rest/devices/controls/switches/k1a" })));
    rooms[1]["devicePositions"].push_back(
        position("entrance-light", 7.5, 2, 0, Json::array({ "rest/devices/lights/l2" })));
    // Writes the whole structure back; until then the controller still has the old one.
    store.set(path, structures);
}

} // namespace

void installDemoInputs(SimulatedController& controller)
{
    ResourceStore& store = controller.resources();
    // Has to come before addDetails, which builds the couplers' button records from the entries
    // appended here.
    appendListEntries(store);
    addDetails(store);
    placeDevices(store);
}

} // namespace test
