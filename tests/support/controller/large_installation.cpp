/*
 * Generates a whole building of configurable size and writes it into the controller's resource
 * store, with its lines, gateways, devices, groups, scenes, automation, schedules and floor plan.
 * A writer runs the steps in a fixed order and carries three things between them: which scenes
 * touch which group, the devices in placement order, and the growing list of task modules. Ids and
 * places are computed from plain indexes by shared helpers, so records written in different steps
 * refer to each other without lookups. The light-management behaviour is installed once the data
 * is there.
 */
#include "support/controller/large_installation.h"

#include "support/controller/automation_state.h"
#include "support/controller/device_interface_state.h"
#include "support/controller/light_management_state.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using Json = ResourceStore::Json;

// Paths are kept as standard strings because they are mostly joined with ids and put into JSON;
// they become QString just when a record is stored.
const std::string lightsPath = "rest/devices/lights";
const std::string groupsPath = "rest/devices/lights/groups";
const std::string sensorsPath = "rest/devices/controls/sensors";
const std::string switchesPath = "rest/devices/controls/switches";
const std::string sensorGroupsPath = "rest/devices/controls/sensors/groups";
const std::string taskModulesPath = "rest/devices/taskmodules";
const std::string scenesPath = "rest/devices/scenes";
const std::string largeLinesPath = "rest/mods/dali/interfaces";

constexpr int buttonsPerCoupler = 4;
// These four values are the ids in the device type list, and each placed device refers to one of
// them through "typesId", so the two uses must stay in step.
constexpr int lightType = 0;
constexpr int emptyType = 1;
constexpr int sensorType = 2;
constexpr int pushButtonType = 3;
constexpr int lanesPerGateway = 2;
constexpr int firstLanePort = 9001;
// A fixed number, independent of the installation's size; the schedules wrap around when there are
// fewer scenes than calls.
constexpr int schedules = 16;
constexpr int scheduleDays = 5;

// Callers pass the index plus one, so index 0 becomes "l1" or "Light 1". Links between records
// hold just as long as both sides add the one.
std::string numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

// Ceiling of a / b for positive numbers.
int perPart(int count, int parts)
{
    // For example, 10 lights on 4 lines give (10 + 3) / 4 = 3 for each. A count of 0 gives 0, but
    // `parts` must not be 0 as it divides.
    return (count + parts - 1) / parts;
}

// Each line is a lane of an Ethernet DALI gateway; the gateways have two lanes each, both in use.
std::string gatewayMac(int gateway)
{
    // Seventeen characters and the terminating zero.
    char mac[18];
    // The gateway number fills the last two bytes, so gateway 258 ends in "01:02". The remainders
    // keep each byte at two digits, and the addresses repeat after 65536 gateways.
    std::snprintf(mac, sizeof mac, "0A:1B:2C:3D:%02X:%02X", (gateway / 256) % 256, gateway % 256);
    return mac;
}

int lanePort(int line)
{
    return firstLanePort + line % lanesPerGateway;
}

// As the controller names a lane's line: "eth_", the MAC in lower case without colons, "_", the port.
std::string lineId(int line)
{
    std::string id = "eth_";
    for (const char c : gatewayMac(line / lanesPerGateway)) {
        if (c != ':')
            id += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The port is essential here, since both lanes of a gateway share the MAC part.
    return id + '_' + std::to_string(lanePort(line));
}

// Where one DALI device sits: its line and the number of its record below the line.
struct DaliPlace
{
    // Counts from 0 within the line. Lights, sensors and couplers draw from this one range, so two
    // devices of a line must never get the same number.
    int lineIndex = 0;
    int number = 0;

    std::string line() const { return lineId(lineIndex); }
    // The key under which the device's technical record is stored, and also the url by which its
    // public record points there.
    std::string techUrl() const
    {
        return largeLinesPath + '/' + line() + "/devices/" + std::to_string(number);
    }
};

// Links a public device record to its technical one. The number doubles as "deviceId", which is a
// string.
Json techInfo(const DaliPlace& place)
{
    return { { "type", "DaliDevice" }, { "location", "External" }, { "url", place.techUrl() },
        { "interfaceId", place.line() }, { "deviceId", std::to_string(place.number) } };
}

Json daliAddress(int address, bool is24bit)
{
    return { { "address", address }, { "is24bit", is24bit } };
}

// Lives just for one write. Its members carry results from one step to the next, so a second write
// on the same object would append the devices again after the first ones and go on counting
// positions.
class LargeInstallationWriter
{
public:
    LargeInstallationWriter(SimulatedController& controller, const LargeInstallationSize& size)
        : m_store(controller.resources())
        , m_size(size)
    {
    }

    // Several steps depend on the order. Lights, sensors and push-buttons fill the placement list
    // that the structure uses up; scenes decide which memories the groups list; groups assign the
    // module list anew, so the push-button controls and schedules have to append after them.
    void write()
    {
        writeLines();
        writeGateways();
        writeLights();
        writeSensors();
        writePushButtons();
        writeScenes();
        writeGroups();
        writePushButtonControls();
        writeSchedules();
        writeStructure();
    }

private:
    void set(const std::string& path, Json object)
    {
        m_store.set(QString::fromStdString(path), std::move(object));
    }

    // Rounded up, so the last line may hold fewer lights, and the number still marks where the
    // control devices begin on every line.
    int lightsPerLine() const { return perPart(m_size.lights, m_size.daliLines); }
    // Sensors get the smaller half and push-buttons the rest, so the two always add up to the
    // configured number: 5 gives 2 sensors and 3 push-buttons.
    int sensorCount() const { return m_size.sensorsAndPushButtons / 2; }
    int buttonCount() const { return m_size.sensorsAndPushButtons - sensorCount(); }
    int couplerCount() const { return perPart(buttonCount(), buttonsPerCoupler); }

    // Lights fill the lines in turn; the control devices of a line come after its lights.
    DaliPlace lightPlace(int light) const { return { light / lightsPerLine(), light % lightsPerLine() }; }
    DaliPlace sensorPlace(int sensor) const
    {
        return { sensor % m_size.daliLines, lightsPerLine() + sensor / m_size.daliLines };
    }
    // Couplers are dealt out the same way, behind the numbers that the fullest line needs for its
    // sensors. With 2 lines, 10 lights per line and 5 sensors, three numbers are kept for sensors
    // and coupler 0 gets number 13.
    DaliPlace couplerPlace(int coupler) const
    {
        const int sensorsPerLine = perPart(sensorCount(), m_size.daliLines);
        return { coupler % m_size.daliLines, lightsPerLine() + sensorsPerLine + coupler / m_size.daliLines };
    }

    // The lines with their last bus scan, which found what the line holds.
    void writeLines()
    {
        // Counted through the same place functions that the device records use, so a scan's counts
        // agree with the devices below its line. With 10 lights on 4 lines the lights count 3, 3,
        // 3 and 1.
        std::vector<int> lights(std::size_t(m_size.daliLines));
        std::vector<int> sensors(lights.size());
        std::vector<int> couplers(lights.size());
        for (int light = 0; light < m_size.lights; ++light)
            ++lights[std::size_t(lightPlace(light).lineIndex)];
        for (int sensor = 0; sensor < sensorCount(); ++sensor)
            ++sensors[std::size_t(sensorPlace(sensor).lineIndex)];
        // A coupler counts once as a switch, however many of its inputs have a push-button record.
        for (int coupler = 0; coupler < couplerCount(); ++coupler)
            ++couplers[std::size_t(couplerPlace(coupler).lineIndex)];
        Json instances = Json::array();
        for (int line = 0; line < m_size.daliLines; ++line) {
            const std::string id = lineId(line);
            instances.push_back(DeviceInterfaceState::line(id.c_str(), "ethernet"));
            const auto at = std::size_t(line);
            set(largeLinesPath + '/' + id + "/busscan",
                DeviceInterfaceState::lineScan("PartialScan", 100, lights[at], sensors[at], couplers[at]));
        }
        set(largeLinesPath,
            { { "daliInstancesCount", m_size.daliLines }, { "daliInstancesFoundCount", 0 },
                { "daliInstances", instances } });
    }

    void writeGateways()
    {
        Json lanes = Json::array();
        Json gateways = Json::array();
        for (int line = 0; line < m_size.daliLines; ++line) {
            const int gateway = line / lanesPerGateway;
            // Both lanes of a gateway compute the same name and address, which ties their entries
            // to the one gateway entry.
            const std::string name = numbered("Gateway ", gateway + 1);
            // The last part runs from 1 to 250 and then repeats, so it stays within a valid
            // address byte.
            const std::string ip = "198.51.100." + std::to_string(1 + gateway % 250);
            // The temporary strings live until the whole call ends, so the pointers passed here
            // stay valid while the lane is built.
            lanes.push_back(DeviceInterfaceState::gatewayLane(
                name.c_str(), gatewayMac(gateway).c_str(), ip.c_str(), lanePort(line), lineId(line).c_str()));
            // Just the first lane of each pair adds the gateway, so 5 lines give 5 lanes and 3
            // gateways.
            if (line % lanesPerGateway == 0)
                gateways.push_back(DeviceInterfaceState::gateway(name.c_str(), ip.c_str(), true));
        }
        set("rest/mods/dali/ethernet", { { "availableInstances", lanes }, { "interfacesInUse", lanes } });
        set("rest/mods/dali/ethernet/update",
            { { "firmwares", Json::array({ { { "hardwareMajor", "2" }, { "newestVersion", "2.4.0" } } }) },
                { "gateways", gateways } });
    }

    // Writes three things for each light: its list entry, its own record and the technical record
    // on the line. The technical record points back through "publicUrl".
    void writeLights()
    {
        Json listed = Json::array();
        for (int light = 0; light < m_size.lights; ++light) {
            const std::string id = numbered("l", light + 1);
            const std::string url = lightsPath + '/' + id;
            const DaliPlace place = lightPlace(light);
            Json record { { "id", id }, { "type", "dimmablelight" },
                { "name", numbered("Light ", light + 1) }, { "url", url }, { "virtual", false },
                { "technologyInfo", techInfo(place) } };
            // The list takes its copy before the record is moved into the store; the other way
            // round it would receive a moved-from value.
            listed.push_back(record);
            set(url, std::move(record));
            set(place.techUrl(),
                { { "daliAddress", daliAddress(place.number, false) }, { "deviceIsReachable", true },
                    { "serialNumber", "L-" + std::to_string(light + 1) }, { "GTIN", "4052899000001" },
                    { "lampFailure", false }, { "publicUrl", url } });
            // The first line's lights wait for their positions, as a line just added does.
            m_devicePaths.push_back({ place.lineIndex == 0 ? std::string() : url, lightType,
                numbered("g", light / perPart(m_size.lights, m_size.groups) + 1) });
        }
        set(lightsPath,
            { { "actionResend",
                  Json::array({ { { "active", true }, { "type", "level" },
                      { "interval", { { "minimum", 1 }, { "maximum", 10 }, { "value", 3 } } } } }) },
                { "deviceCount", m_size.lights }, { "eventSupport", { { "active", true } } },
                { "devices", listed } });
    }

    // Sensors are placed after all lights, so their entries in the placement list begin where the
    // lights' entries end.
    void writeSensors()
    {
        Json listed = Json::array();
        for (int sensor = 0; sensor < sensorCount(); ++sensor) {
            const std::string id = numbered("ms", sensor + 1);
            const std::string url = sensorsPath + '/' + id;
            // The place number includes the lights before it, while the address written below
            // subtracts them: the 24-bit control devices count from 0 on their own, so the first
            // sensor of a line has address 0.
            const DaliPlace place = sensorPlace(sensor);
            Json record { { "id", id }, { "type", "identifiablemotionsensor" },
                { "name", numbered("Motion ", sensor + 1) }, { "tags", Json::array() }, { "url", url },
                { "technologyInfo", techInfo(place) } };
            listed.push_back(record);
            // Added after the list entry was copied, so just the sensor's own record carries the
            // motion state.
            record["motionDetected"] = false;
            set(url, std::move(record));
            set(place.techUrl(),
                { { "daliAddress", daliAddress(place.number - lightsPerLine(), true) },
                    { "deviceIsReachable", true }, { "serialNumber", "MS-" + std::to_string(sensor + 1) },
                    { "GTIN", "4052899000010" }, { "daliVersion", "2.0" },
                    { "publicMovementSensorUrl", url } });
            // The group stays empty, because a room derives its groups from lights alone.
            m_devicePaths.push_back({ url, sensorType, {} });
        }
        set(sensorsPath,
            { { "deviceCount", sensorCount() }, { "eventSupport", { { "active", true } } },
                { "devices", listed } });
    }

    // One coupler is a single DALI device with up to four push-buttons. Each button has a public
    // record, and all of a coupler's buttons point to the same technical record, which lists them
    // in return.
    void writePushButtons()
    {
        const int buttons = buttonCount();
        Json listed = Json::array();
        for (int coupler = 0; coupler < couplerCount(); ++coupler) {
            const DaliPlace place = couplerPlace(coupler);
            Json parameters = Json::array();
            for (int input = 0; input < buttonsPerCoupler; ++input) {
                const int button = coupler * buttonsPerCoupler + input;
                // The last coupler may be only partly filled: with 6 push-buttons, coupler 1 takes
                // buttons 4 and 5 and then stops.
                if (button >= buttons)
                    break;
                const std::string id = numbered("s", button + 1);
                const std::string url = switchesPath + '/' + id;
                // The technology data is written out here because, unlike the shared helper's, it
                // has no "deviceId". The name counts couplers from 1 but instances from 0.
                Json record { { "id", id }, { "type", "pushbutton" },
                    { "name",
                        "Coupler " + std::to_string(coupler + 1) + "; Instance " + std::to_string(input) },
                    { "url", url }, { "broadcastConnectionEnabled", false }, { "buttonState", "Released" },
                    { "technologyInfo",
                        { { "location", "External" }, { "type", "DaliDevice" }, { "url", place.techUrl() },
                            { "interfaceId", place.line() } } } };
                listed.push_back(record);
                set(url, std::move(record));
                // Keeps the inputs in order, so the position in "buttonParameters" is the instance
                // number in the name.
                parameters.push_back({ { "publicUrl", url } });
                m_devicePaths.push_back({ url, pushButtonType, {} });
            }
            set(place.techUrl(),
                { { "daliAddress", daliAddress(place.number - lightsPerLine(), true) },
                    { "deviceIsReachable", true }, { "serialNumber", "K4-" + std::to_string(coupler + 1) },
                    { "GTIN", "4052899000020" }, { "buttonParameters", parameters } });
        }
        set(switchesPath,
            { { "deviceCount", buttons }, { "eventSupport", { { "active", true } } },
                { "devices", listed } });
    }

    // Scene n sets the groups from n * groupsPerScene on, wrapping around.
    void writeScenes()
    {
        // Gives every group a list up front, so that a group no scene reaches has an empty one and
        // can still be indexed later.
        m_scenesOfGroup.assign(static_cast<std::size_t>(m_size.groups), {});
        Json listed = Json::array();
        for (int scene = 0; scene < m_size.scenes; ++scene) {
            const std::string id = numbered("sc", scene + 1);
            Json record { { "id", id }, { "name", numbered("Scene ", scene + 1) },
                { "tags", Json::array() } };
            listed.push_back(record);
            set(scenesPath + '/' + id, std::move(record));
            for (int i = 0; i < m_size.groupsPerScene; ++i) {
                // With 8 groups and 3 groups per scene, scene 2 starts at 6 and sets the groups 6,
                // 7 and 0.
                const int group = (scene * m_size.groupsPerScene + i) % m_size.groups;
                // Scenes are visited in rising order, so each group's list is sorted by scene.
                m_scenesOfGroup[static_cast<std::size_t>(group)].push_back(scene);
            }
        }
        set(scenesPath,
            { { "scenes", listed },
                { "lastScene", { { "id", "sc1" }, { "datetime", "2026-12-14T07:30:00" } } },
                { "sceneCount", m_size.scenes }, { "defaultScenesList", Json::array() } });
        // The one app caller is stored as a record of its own and as the only entry of the caller
        // list, from the same value.
        const Json appCaller { { "active", true }, { "id", "appcaller" }, { "name", "App" },
            { "type", "appcaller" }, { "url", scenesPath + "/scenecallers/appcaller" } };
        set(scenesPath + "/scenecallers/appcaller", appCaller);
        set(scenesPath + "/scenecallers",
            { { "callerCount", 1 }, { "callers", Json::array({ appCaller }) } });
    }

    // The scenes of a group, each with the memory `memoryOf` gives it.
    Json sceneMemories(int group, const std::function<Json(int scene)>& memoryOf) const
    {
        // Shared by groups, light controls and motion controls: the scenes are the same for all
        // three, and the callback supplies what differs. The callback gets the scene index,
        // counted from 0.
        Json scenes = Json::array();
        for (const int scene : m_scenesOfGroup[static_cast<std::size_t>(group)]) {
            const std::string id = numbered("sc", scene + 1);
            scenes.push_back({ { "id", id }, { "name", numbered("Scene ", scene + 1) },
                { "url", scenesPath + '/' + id }, { "sceneMemory", memoryOf(scene) } });
        }
        return scenes;
    }

    // Each scene sets its groups to a level of its own.
    static Json lightMemory(int scene)
    {
        // Scene 0 gives 85, scene 1 gives 122 and scene 5 gives 85 + 185 % 170 = 100. The result
        // stays between 85 and 254, and the first 170 scenes all get different levels.
        return { { "onoff", { { "on", true } } },
            { "levelcontrol", { { "level", 85 + (scene * 37) % 170 } } } };
    }

    void writeGroups()
    {
        // Has to be the same division as the one that gave each light its group in the placement
        // list; otherwise rooms would name groups that do not contain their lights.
        const int lightsPerGroup = perPart(m_size.lights, m_size.groups);
        Json listed = Json::array();
        // Filled by the automation step along with the sensor groups and kept for later, because
        // more modules follow before the list is stored.
        Json modules = Json::array();
        Json sensorGroups = Json::array();
        for (int group = 0; group < m_size.groups; ++group) {
            const std::string id = numbered("g", group + 1);
            const std::string name = numbered("Group ", group + 1);
            const std::string url = groupsPath + '/' + id;
            Json devices = Json::array();
            // Groups take neighbouring lights. The upper bound is cut at the number of lights: 10
            // lights in 4 groups give 3, 3, 3 and 1. Where rounding up uses the lights early, the
            // last groups stay empty.
            for (int light = group * lightsPerGroup;
                 light < std::min(m_size.lights, (group + 1) * lightsPerGroup); ++light) {
                devices.push_back({ { "id", numbered("l", light + 1) }, { "type", "dimmablelight" },
                    { "name", numbered("Light ", light + 1) } });
            }
            listed.push_back({ { "id", id }, { "name", name }, { "url", url }, { "type", "dimmablegroup" },
                { "deviceCount", devices.size() } });
            set(url,
                { { "id", id }, { "name", name }, { "type", "dimmablegroup" }, { "url", url },
                    { "deviceCount", devices.size() }, { "devices", devices }, { "tags", Json::array() },
                    { "scenes", sceneMemories(group, &lightMemory) } });
            set(url + "/onoff", { { "on", false } });
            set(url + "/levelcontrol", { { "level", 200 } });
            set(url + "/colorcontrol",
                { { "colorTemperature", { { "minimum", -1 }, { "maximum", -1 }, { "value", -1 } } } });
            // The automation gets just the group's id, name and url, which is the form in which a
            // module lists an output.
            writeAutomation(group, { { "id", id }, { "name", name }, { "url", url } }, modules, sensorGroups);
        }
        set(groupsPath,
            { { "groupCount", m_size.groups }, { "eventSupport", { { "active", true } } },
                { "groups", listed } });
        // Replaces whatever the list held, so nothing may add modules before the groups are
        // written.
        m_modules = std::move(modules);
        set(sensorGroupsPath,
            { { "groupCount", sensorGroups.size() }, { "eventSupport", { { "active", true } } },
                { "groups", sensorGroups } });
    }

    // The group's automatic light control, linked to its motion-sensor control, each reading its own
    // sensor group; the group's motion sensor (when there is one for it) is in the motion sensor group.
    void writeAutomation(int group, const Json& output, Json& modules, Json& sensorGroups)
    {
        const std::string groupName = output.at("name").get<std::string>();
        const std::string lightSensorGroup = numbered("lsg", group + 1);
        const std::string motionSensorGroup = numbered("msg", group + 1);
        Json motionSensors = Json::array();
        // Group n takes sensor n. Groups beyond the number of sensors get an empty motion sensor
        // group, and sensors beyond the number of groups belong to none.
        if (group < sensorCount()) {
            const std::string sensor = numbered("ms", group + 1);
            motionSensors.push_back({ { "id", sensor }, { "type", "identifiablemotionsensor" },
                { "url", sensorsPath + '/' + sensor }, { "name", numbered("Motion ", group + 1) } });
        }
        // The light sensor group has no devices here; it still exists so that the light control's
        // input points to a stored record.
        writeSensorGroup(lightSensorGroup, "lightsensorgroup", groupName,
            { { "measureValue", 0 }, { "deviceCount", 0 }, { "devices", Json::array() } }, sensorGroups);
        writeSensorGroup(motionSensorGroup, "motionsensorgroup", groupName,
            { { "motionDetected", false }, { "motionOperation", "Single" },
                { "deviceCount", motionSensors.size() }, { "devices", motionSensors } },
            sensorGroups);

        // The ids use the group's own number, so the controls of a group can be found without a
        // lookup: "g3" has "alc3" and "msc3".
        const std::string automatic = numbered("alc", group + 1);
        const std::string motion = numbered("msc", group + 1);
        const std::string automaticName = "automaticlightcontrol for group " + groupName;
        const std::string motionName = "motionsensorcontrol for group " + groupName;
        // The same for every scene, unlike the light memories: the callbacks below ignore the
        // scene index they are given.
        const Json automaticMemory { { "active", false }, { "nominalValue", { { "value", 500 } } },
            { "onLevel", { { "value", 254 } } }, { "outputLevelRatio", Json::array() }, { "shutOffDelay", 0 },
            { "type", "automaticLightControlSceneMemory" } };
        const Json motionMemory { { "active", false },
            { "generalParameters", { { "shutOffDelay", 900 }, { "switchMode", "SwitchBoth" } } },
            { "type", "motionSensorControlSceneMemory" } };
        // The automatic light control steers the motion-sensor control; both follow the group's push-buttons.
        const Json buttonLinks = pushButtonControlsOf(group);
        // The link is written before the motion-sensor control itself is stored, which works
        // because it consists of values already computed here.
        Json automaticLinks = Json::array(
            { { { "id", motion }, { "name", motionName }, { "url", taskModulesPath + '/' + motion } } });
        // Appended element by element, so the links form one flat array; pushing the whole array
        // would nest it as a single element.
        automaticLinks.insert(automaticLinks.end(), buttonLinks.begin(), buttonLinks.end());
        writeTaskModule(automatic, "automaticlightcontrol", automaticName,
            { { "input", sensorGroupsPath + '/' + lightSensorGroup }, { "outputs", Json::array({ output }) },
                { "links", automaticLinks },
                { "scenes", sceneMemories(group, [&](int) { return automaticMemory; }) } },
            modules);
        // Links just to the push-button controls and not back to the light control, so the
        // steering goes one way.
        writeTaskModule(motion, "motionsensorcontrol", motionName,
            { { "input", sensorGroupsPath + '/' + motionSensorGroup }, { "outputs", Json::array({ output }) },
                { "links", buttonLinks },
                { "scenes", sceneMemories(group, [&](int) { return motionMemory; }) } },
            modules);
    }

    // Links to the push-button controls that dim the group.
    Json pushButtonControlsOf(int group) const
    {
        Json links = Json::array();
        // Walks through the buttons that wrap around to this group: with 3 groups and 8 buttons,
        // group 1 gets the buttons 1, 4 and 7, which are "td2", "td5" and "td8". This has to
        // mirror the remainder used when the controls are written.
        for (int button = group; button < buttonCount(); button += m_size.groups) {
            const std::string id = numbered("td", button + 1);
            links.push_back({ { "id", id }, { "name", numbered("Push-button ", button + 1) },
                { "url", taskModulesPath + '/' + id } });
        }
        return links;
    }

    // Each push-button dims a group: button n the group n, wrapping around.
    void writePushButtonControls()
    {
        // The check for groups protects the remainder below from a division by zero. No
        // push-button controls are written then.
        for (int button = 0; button < buttonCount() && m_size.groups > 0; ++button) {
            const int group = button % m_size.groups;
            const std::string groupId = numbered("g", group + 1);
            // The input path starts with a slash here, unlike the inputs of the light and motion
            // controls. Button n reads push-button record "s" plus n + 1 and has no links of its
            // own.
            writeTaskModule(numbered("td", button + 1), "touchdim", numbered("Push-button ", button + 1),
                { { "input", "/" + switchesPath + '/' + numbered("s", button + 1) },
                    { "outputs",
                        Json::array({ { { "id", groupId }, { "name", numbered("Group ", group + 1) },
                            { "url", groupsPath + '/' + groupId } } }) },
                    { "links", Json::array() } },
                m_modules);
        }
    }

    // Schedules that call scenes on the working days, each at an hour of its own, listed with the other
    // task modules.
    void writeSchedules()
    {
        // Without scenes there is nothing to call and the remainder below would divide by zero, so
        // no schedule is written; the module list is still stored after the loop with the modules
        // gathered so far.
        for (int schedule = 0; schedule < schedules && m_size.scenes > 0; ++schedule) {
            Json events = Json::array();
            Json sequence = Json::array();
            for (int day = 0; day < scheduleDays; ++day) {
                // Hours run from 6 to 19 and then repeat, with the minute keeping the schedules
                // apart: schedule 0 is at 6:00 and schedule 14 at 6:10. Times and weekdays are
                // strings, and the weekdays count from 1.
                events.push_back({ { "minute", { { "value", std::to_string((schedule * 5) % 60) } } },
                    { "hour", { { "value", std::to_string(6 + schedule % 14) } } },
                    { "dayOfWeek", { { "value", std::to_string(day + 1) } } } });
                // The calls run on through the scenes from one schedule to the next: with 8
                // scenes, schedule 1 calls the scenes 5, 6, 7, 0 and 1.
                const int scene = (schedule * scheduleDays + day) % m_size.scenes;
                const std::string sceneId = numbered("sc", scene + 1);
                // The index equals the day's position, so each event has its scene at the same
                // place in the sequence.
                sequence.push_back({ { "index", day }, { "id", sceneId },
                    { "name", numbered("Scene ", scene + 1) }, { "url", scenesPath + '/' + sceneId } });
            }
            Json module { { "generalParameters",
                              { { "eventing", { { "relative", false }, { "events", events } } } } },
                { "sceneSequenceCount", scheduleDays }, { "sceneSequence", sequence } };
            writeTaskModule(numbered("ss", schedule + 1), "scenesequencer",
                numbered("Schedule ", schedule + 1), module, m_modules);
        }
        set(taskModulesPath,
            { { "moduleCount", m_modules.size() }, { "eventSupport", { { "active", true } } },
                { "modules", m_modules } });
    }

    // Stores the full record and adds a short entry to `listed`. `fields` must contain
    // "deviceCount", since the access throws without it.
    void writeSensorGroup(const std::string& id, const std::string& type, const std::string& groupName,
        const Json& fields, Json& listed)
    {
        const std::string url = sensorGroupsPath + '/' + id;
        const std::string name = type + " for group " + groupName;
        Json record { { "id", id }, { "name", name }, { "type", type }, { "url", url } };
        listed.push_back({ { "id", id }, { "name", name }, { "type", type }, { "url", url },
            { "deviceCount", fields.at("deviceCount") } });
        // Fields given by the caller win over the common ones of the same name.
        record.update(fields);
        set(url, std::move(record));
    }

    // Writes the module's record and appends its short entry to the caller's list. That list is
    // published separately, so a module is not listed in the store until the schedules step has
    // run.
    void writeTaskModule(const std::string& id, const std::string& type, const std::string& name,
        const Json& fields, Json& listed)
    {
        const std::string url = taskModulesPath + '/' + id;
        Json record { { "active", false }, { "id", id }, { "name", name }, { "type", type }, { "url", url } };
        // Copied before the fields are merged, so the list stays free of links, scenes and
        // memories, which would grow large with many groups.
        listed.push_back(record);
        record.update(fields);
        set(url, withTaskModuleDefaults(record));
    }

    void writeStructure()
    {
        set("rest/devices/types/",
            { { "types",
                Json::array({ deviceType(lightType, 0, "Panel 600", "P600", 0.05, 0.6),
                    deviceType(emptyType, 0, "Downlight 200", "D200", 0.1, 0.2),
                    deviceType(sensorType, 2, "Multi-sensor", "MS1", 0.04, 0.08),
                    deviceType(pushButtonType, 1, "Push-button 4", "PB4", 0.08, 0.01) }) } });
        Json floors = Json::array();
        // The floors have to be built in order, because each room takes the next positions from a
        // shared counter.
        for (int floor = 0; floor < m_size.floors; ++floor)
            floors.push_back(floorRecord(floor));
        set("rest/devices/structures/",
            { { "projects",
                Json::array({ { { "id", "b1" }, { "name", "Large office" }, { "type", "project" },
                    { "actionCount", 0 }, { "author", "" }, { "description", "" }, { "number", "" },
                    { "structureUrl", "" }, { "floors", floors } } }) } });
    }

    // Width and depth are both `side`, so every type is square; the caller gives just the height
    // apart.
    static Json deviceType(
        int id, int category, const char* model, const char* toc, double height, double side)
    {
        return { { "id", id }, { "deviceCategory", category }, { "manufacturer", "Ombrix" },
            { "model", model }, { "toc", toc }, { "height", height }, { "width", side }, { "depth", side } };
    }

    Json floorRecord(int floor)
    {
        const std::string id = numbered("f", floor + 1);
        Json rooms = Json::array();
        // Room numbers start again on each floor, so the floor's id goes into the room's id to
        // keep it unique, as in "f2r1".
        for (int room = 0; room < m_size.roomsPerFloor; ++room)
            rooms.push_back(roomRecord(id, room));
        return { { "id", id }, { "name", numbered("Floor ", floor + 1) }, { "type", "floor" },
            { "actionCount", 0 }, { "sortIndex", floor }, { "backgroundimage", "" }, { "parentId", "b1" },
            { "structureUrl", "" }, { "tags", Json::array() }, { "rooms", rooms } };
    }

    // Rooms of 5 m x 4 m in rows of 20; the positions in two rows of five. A room lists the groups of the
    // lights placed in it.
    Json roomRecord(const std::string& floorId, int room)
    {
        const int rooms = m_size.floors * m_size.roomsPerFloor;
        // Rounded up over all rooms of the building, so the early rooms are filled completely and
        // the last ones may have fewer positions or none.
        const int positionsPerRoom = perPart(m_size.devicePositions, rooms);
        // Room 23, for example, is the fourth in the second row, at x 15 and y 4. Each floor
        // starts again at the origin.
        const double offsetX = 5.0 * (room % 20);
        const double offsetY = 4.0 * (room / 20);
        // Remembered before the loop moves the counter, so that the room's own range is known when
        // its groups are collected.
        const int firstPosition = m_nextPosition;
        Json positions = Json::array();
        // The second condition stops at the configured total. For i = 7 the position lies 2.5 m
        // and 3 m from the room's corner; from i = 10 on the places repeat.
        for (int i = 0; i < positionsPerRoom && m_nextPosition < m_size.devicePositions; ++i)
            positions.push_back(positionRecord(offsetX + 0.5 + i % 5, offsetY + 1.0 + 2.0 * ((i / 5) % 2)));
        const std::string id = floorId + numbered("r", room + 1);
        return { { "id", id }, { "name", numbered("Room ", room + 1) }, { "type", "room" },
            { "actionCount", 0 }, { "sortIndex", room }, { "parentId", floorId }, { "structureUrl", "" },
            { "groupIds", groupsPlacedIn(firstPosition, m_nextPosition) }, { "tags", Json::array() },
            { "geometry",
                { { "baseareax", 5 }, { "baseareay", 4 }, { "height", 3 }, { "offsetx", offsetX },
                    { "offsety", offsetY } } },
            { "roomGeometry",
                Json::array({ { { "x", 0 }, { "y", 0 } }, { { "x", 5 }, { "y", 0 } },
                    { { "x", 5 }, { "y", 4 } }, { { "x", 0 }, { "y", 4 } } }) },
            { "devicePositions", positions } };
    }

    // The groups of the lights placed at the positions [first, end), each once.
    Json groupsPlacedIn(int first, int end) const
    {
        Json ids = Json::array();
        // Positions and devices share one index. The range is cut at the number of devices,
        // because positions beyond them are empty.
        for (auto index = std::size_t(first); index < std::min(std::size_t(end), m_devicePaths.size());
             ++index) {
            const PlacedDevice& device = m_devicePaths[index];
            // Comparing with the last id is enough to avoid duplicates, since the lights of a
            // group are neighbours in the list. Unplaced lights have no path and sensors and
            // push-buttons no group, so they add nothing.
            if (!device.path.empty() && !device.group.empty() && (ids.empty() || ids.back() != device.group))
                ids.push_back(device.group);
        }
        return ids;
    }

    Json positionRecord(double x, double y)
    {
        // Takes the index and moves the counter on at once. The id below uses the raised value, so
        // index 0 becomes "dp1".
        const auto index = static_cast<std::size_t>(m_nextPosition++);
        Json devices = Json::array();
        int type = emptyType;
        // A position without a device, either past the end of the list or with an empty path,
        // keeps the empty type and an empty device array.
        if (index < m_devicePaths.size() && !m_devicePaths[index].path.empty()) {
            devices.push_back(m_devicePaths[index].path);
            type = m_devicePaths[index].type;
        }
        return { { "id", numbered("dp", m_nextPosition) }, { "positionx", x }, { "positiony", y },
            { "positionz", 3 }, { "rotationx", 0 }, { "rotationy", 0 }, { "rotationz", 0 },
            { "typesId", type }, { "devices", devices } };
    }

    // A device in the order of the positions; one without a path is not placed.
    struct PlacedDevice
    {
        // An empty path still takes up its slot, so the devices after it keep their positions.
        std::string path;
        int type = 0;
        // The group of a light.
        std::string group;
    };

    ResourceStore& m_store;
    // A copy, so the writer does not depend on the caller's object; the store, by contrast, is a
    // reference and must outlive the writer.
    const LargeInstallationSize m_size;
    // Scene indexes by group index, filled by the scenes step.
    std::vector<std::vector<int>> m_scenesOfGroup;
    // The index of an entry is also the index of its position: lights first, then sensors, then
    // push-buttons.
    std::vector<PlacedDevice> m_devicePaths;
    Json m_modules = Json::array();
    // Runs on across rooms and floors and is never reset.
    int m_nextPosition = 0;
};

} // namespace

void installLargeInstallation(SimulatedController& controller, const LargeInstallationSize& size)
{
    // The writer is a temporary: its working lists go with it, and just the stored records remain.
    LargeInstallationWriter(controller, size).write();
    installLightManagementBehaviour(controller);
}

} // namespace test
