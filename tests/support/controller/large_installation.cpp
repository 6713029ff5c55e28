#include "support/controller/large_installation.h"

#include "support/controller/automation_state.h"
#include "support/controller/light_management_state.h"

#include <string>
#include <vector>

namespace test {
namespace {

using Json = ResourceStore::Json;

const std::string lightsPath = "rest/devices/lights";
const std::string groupsPath = "rest/devices/lights/groups";
const std::string sensorsPath = "rest/devices/controls/sensors";
const std::string switchesPath = "rest/devices/controls/switches";
const std::string sensorGroupsPath = "rest/devices/controls/sensors/groups";
const std::string taskModulesPath = "rest/devices/taskmodules";
const std::string scenesPath = "rest/devices/scenes";
const std::string largeLinesPath = "rest/mods/dali/interfaces";

constexpr int buttonsPerCoupler = 4;
constexpr int lightType = 0;
constexpr int buttonAndEmptyType = 1;
constexpr int sensorType = 2;

std::string numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

// Ceiling of a / b for positive numbers.
int perPart(int count, int parts)
{
    return (count + parts - 1) / parts;
}

// Where one DALI device sits: its line and the number of its record below the line.
struct DaliPlace
{
    std::string line;
    int number = 0;

    std::string techUrl() const { return largeLinesPath + '/' + line + "/devices/" + std::to_string(number); }
};

std::string lineId(int line)
{
    static const char hex[] = "0123456789abcdef";
    return std::string("eth_0a1b") + hex[(line / 16) % 16] + hex[line % 16] + "_9001";
}

Json techInfo(const DaliPlace& place)
{
    return { { "type", "DaliDevice" }, { "location", "External" }, { "url", place.techUrl() },
        { "interfaceId", place.line }, { "deviceId", std::to_string(place.number) } };
}

Json daliAddress(int address, bool is24bit)
{
    return { { "address", address }, { "is24bit", is24bit } };
}

class LargeInstallationWriter
{
public:
    LargeInstallationWriter(SimulatedController& controller, const LargeInstallationSize& size)
        : m_store(controller.resources())
        , m_size(size)
    {
    }

    void write()
    {
        writeLines();
        writeLights();
        writeSensors();
        writePushButtons();
        writeScenes();
        writeGroups();
        writeStructure();
    }

private:
    void set(const std::string& path, Json object)
    {
        m_store.set(QString::fromStdString(path), std::move(object));
    }

    int lightsPerLine() const { return perPart(m_size.lights, m_size.daliLines); }
    int sensorCount() const { return m_size.sensorsAndPushButtons / 2; }
    int couplerCount() const
    {
        return perPart(m_size.sensorsAndPushButtons - sensorCount(), buttonsPerCoupler);
    }

    // Lights fill the lines in turn; the control devices of a line come after its lights.
    DaliPlace lightPlace(int light) const
    {
        return { lineId(light / lightsPerLine()), light % lightsPerLine() };
    }
    DaliPlace sensorPlace(int sensor) const
    {
        return { lineId(sensor % m_size.daliLines), lightsPerLine() + sensor / m_size.daliLines };
    }
    DaliPlace couplerPlace(int coupler) const
    {
        const int sensorsPerLine = perPart(sensorCount(), m_size.daliLines);
        return { lineId(coupler % m_size.daliLines),
            lightsPerLine() + sensorsPerLine + coupler / m_size.daliLines };
    }

    void writeLines()
    {
        Json instances = Json::array();
        for (int line = 0; line < m_size.daliLines; ++line) {
            instances.push_back({ { "baseTechUrl", largeLinesPath + '/' + lineId(line) },
                { "connectionState", "connected" }, { "daliInstanceType", "ethernet" } });
        }
        set(largeLinesPath, { { "daliInstancesCount", m_size.daliLines }, { "daliInstances", instances } });
    }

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
            listed.push_back(record);
            set(url, std::move(record));
            set(place.techUrl(),
                { { "daliAddress", daliAddress(place.number, false) }, { "deviceIsReachable", true },
                    { "serialNumber", "L-" + std::to_string(light + 1) }, { "GTIN", "4052899000001" },
                    { "lampFailure", false }, { "publicUrl", url } });
            m_devicePaths.push_back({ url, lightType });
        }
        set(lightsPath,
            { { "actionResend",
                  Json::array({ { { "active", true }, { "type", "level" },
                      { "interval", { { "minimum", 1 }, { "maximum", 10 }, { "value", 3 } } } } }) },
                { "deviceCount", m_size.lights }, { "eventSupport", { { "active", true } } },
                { "devices", listed } });
    }

    void writeSensors()
    {
        Json listed = Json::array();
        for (int sensor = 0; sensor < sensorCount(); ++sensor) {
            const std::string id = numbered("ms", sensor + 1);
            const std::string url = sensorsPath + '/' + id;
            const DaliPlace place = sensorPlace(sensor);
            Json record { { "id", id }, { "type", "identifiablemotionsensor" },
                { "name", numbered("Motion ", sensor + 1) }, { "tags", Json::array() }, { "url", url },
                { "technologyInfo", techInfo(place) } };
            listed.push_back(record);
            record["motionDetected"] = false;
            set(url, std::move(record));
            set(place.techUrl(),
                { { "daliAddress", daliAddress(place.number - lightsPerLine(), true) },
                    { "deviceIsReachable", true }, { "serialNumber", "MS-" + std::to_string(sensor + 1) },
                    { "GTIN", "4052899000010" }, { "daliVersion", "2.0" },
                    { "publicMovementSensorUrl", url } });
            m_devicePaths.push_back({ url, sensorType });
        }
        set(sensorsPath,
            { { "deviceCount", sensorCount() }, { "eventSupport", { { "active", true } } },
                { "devices", listed } });
    }

    void writePushButtons()
    {
        const int buttons = m_size.sensorsAndPushButtons - sensorCount();
        Json listed = Json::array();
        for (int coupler = 0; coupler < couplerCount(); ++coupler) {
            const DaliPlace place = couplerPlace(coupler);
            Json parameters = Json::array();
            for (int input = 0; input < buttonsPerCoupler; ++input) {
                const int button = coupler * buttonsPerCoupler + input;
                if (button >= buttons)
                    break;
                const std::string id = numbered("s", button + 1);
                const std::string url = switchesPath + '/' + id;
                Json record { { "id", id }, { "type", "pushbutton" },
                    { "name",
                        "Coupler " + std::to_string(coupler + 1) + "; Instance " + std::to_string(input) },
                    { "url", url }, { "broadcastConnectionEnabled", false }, { "buttonState", "Released" },
                    { "technologyInfo",
                        { { "location", "External" }, { "type", "DaliDevice" }, { "url", place.techUrl() },
                            { "interfaceId", place.line } } } };
                listed.push_back(record);
                set(url, std::move(record));
                parameters.push_back({ { "publicUrl", url } });
                m_devicePaths.push_back({ url, buttonAndEmptyType });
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
        m_scenesOfGroup.assign(static_cast<std::size_t>(m_size.groups), {});
        Json listed = Json::array();
        for (int scene = 0; scene < m_size.scenes; ++scene) {
            const std::string id = numbered("sc", scene + 1);
            Json record { { "id", id }, { "name", numbered("Scene ", scene + 1) },
                { "tags", Json::array() } };
            listed.push_back(record);
            set(scenesPath + '/' + id, std::move(record));
            for (int i = 0; i < m_size.groupsPerScene; ++i) {
                const int group = (scene * m_size.groupsPerScene + i) % m_size.groups;
                m_scenesOfGroup[static_cast<std::size_t>(group)].push_back(scene);
            }
        }
        set(scenesPath,
            { { "scenes", listed },
                { "lastScene", { { "id", "sc1" }, { "datetime", "2026-12-14T07:30:00" } } },
                { "sceneCount", m_size.scenes }, { "defaultScenesList", Json::array() } });
        const Json appCaller { { "active", true }, { "id", "appcaller" }, { "name", "App" },
            { "type", "appcaller" }, { "url", scenesPath + "/scenecallers/appcaller" } };
        set(scenesPath + "/scenecallers/appcaller", appCaller);
        set(scenesPath + "/scenecallers",
            { { "callerCount", 1 }, { "callers", Json::array({ appCaller }) } });
    }

    // The scenes of a group, each with the memory `memory` gives it.
    Json sceneMemories(int group, const Json& memory) const
    {
        Json scenes = Json::array();
        for (const int scene : m_scenesOfGroup[static_cast<std::size_t>(group)]) {
            const std::string id = numbered("sc", scene + 1);
            scenes.push_back({ { "id", id }, { "name", numbered("Scene ", scene + 1) },
                { "url", scenesPath + '/' + id }, { "sceneMemory", memory } });
        }
        return scenes;
    }

    void writeGroups()
    {
        const int lightsPerGroup = perPart(m_size.lights, m_size.groups);
        Json listed = Json::array();
        Json modules = Json::array();
        Json sensorGroups = Json::array();
        for (int group = 0; group < m_size.groups; ++group) {
            const std::string id = numbered("g", group + 1);
            const std::string name = numbered("Group ", group + 1);
            const std::string url = groupsPath + '/' + id;
            Json devices = Json::array();
            for (int light = group * lightsPerGroup;
                 light < std::min(m_size.lights, (group + 1) * lightsPerGroup); ++light) {
                devices.push_back({ { "id", numbered("l", light + 1) }, { "type", "dimmablelight" },
                    { "name", numbered("Light ", light + 1) } });
            }
            listed.push_back({ { "id", id }, { "name", name }, { "url", url }, { "type", "dimmablegroup" },
                { "deviceCount", devices.size() } });
            const Json lightMemory { { "onoff", { { "on", true } } },
                { "levelcontrol", { { "level", 200 } } } };
            set(url,
                { { "id", id }, { "name", name }, { "type", "dimmablegroup" }, { "url", url },
                    { "deviceCount", devices.size() }, { "devices", devices }, { "tags", Json::array() },
                    { "scenes", sceneMemories(group, lightMemory) } });
            set(url + "/onoff", { { "on", false } });
            set(url + "/levelcontrol", { { "level", 200 } });
            set(url + "/colorcontrol",
                { { "colorTemperature", { { "minimum", -1 }, { "maximum", -1 }, { "value", -1 } } } });
            writeAutomation(group, { { "id", id }, { "name", name }, { "url", url } }, modules, sensorGroups);
        }
        set(groupsPath,
            { { "groupCount", m_size.groups }, { "eventSupport", { { "active", true } } },
                { "groups", listed } });
        set(taskModulesPath,
            { { "moduleCount", modules.size() }, { "eventSupport", { { "active", true } } },
                { "modules", modules } });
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
        if (group < sensorCount()) {
            const std::string sensor = numbered("ms", group + 1);
            motionSensors.push_back({ { "id", sensor }, { "type", "identifiablemotionsensor" },
                { "url", sensorsPath + '/' + sensor }, { "name", numbered("Motion ", group + 1) } });
        }
        writeSensorGroup(lightSensorGroup, "lightsensorgroup", groupName,
            { { "measureValue", 0 }, { "deviceCount", 0 }, { "devices", Json::array() } }, sensorGroups);
        writeSensorGroup(motionSensorGroup, "motionsensorgroup", groupName,
            { { "motionDetected", false }, { "motionOperation", "Single" },
                { "deviceCount", motionSensors.size() }, { "devices", motionSensors } },
            sensorGroups);

        const std::string automatic = numbered("alc", group + 1);
        const std::string motion = numbered("msc", group + 1);
        const std::string automaticName = "automaticlightcontrol for group " + groupName;
        const std::string motionName = "motionsensorcontrol for group " + groupName;
        const Json automaticMemory { { "active", false }, { "nominalValue", { { "value", 500 } } },
            { "onLevel", { { "value", 254 } } }, { "outputLevelRatio", Json::array() }, { "shutOffDelay", 0 },
            { "type", "automaticLightControlSceneMemory" } };
        const Json motionMemory { { "active", false },
            { "generalParameters", { { "shutOffDelay", 900 }, { "switchMode", "SwitchBoth" } } },
            { "type", "motionSensorControlSceneMemory" } };
        const Json link { { "id", motion }, { "name", motionName },
            { "url", taskModulesPath + '/' + motion } };
        writeTaskModule(automatic, "automaticlightcontrol", automaticName,
            { { "input", sensorGroupsPath + '/' + lightSensorGroup }, { "outputs", Json::array({ output }) },
                { "links", Json::array({ link }) }, { "scenes", sceneMemories(group, automaticMemory) } },
            modules);
        writeTaskModule(motion, "motionsensorcontrol", motionName,
            { { "input", sensorGroupsPath + '/' + motionSensorGroup }, { "outputs", Json::array({ output }) },
                { "links", Json::array() }, { "scenes", sceneMemories(group, motionMemory) } },
            modules);
    }

    void writeSensorGroup(const std::string& id, const std::string& type, const std::string& groupName,
        const Json& fields, Json& listed)
    {
        const std::string url = sensorGroupsPath + '/' + id;
        const std::string name = type + " for group " + groupName;
        Json record { { "id", id }, { "name", name }, { "type", type }, { "url", url } };
        listed.push_back({ { "id", id }, { "name", name }, { "type", type }, { "url", url },
            { "deviceCount", fields.at("deviceCount") } });
        record.update(fields);
        set(url, std::move(record));
    }

    void writeTaskModule(const std::string& id, const std::string& type, const std::string& name,
        const Json& fields, Json& listed)
    {
        const std::string url = taskModulesPath + '/' + id;
        Json record { { "active", false }, { "id", id }, { "name", name }, { "type", type }, { "url", url } };
        listed.push_back(record);
        record.update(fields);
        set(url, withTaskModuleDefaults(record));
    }

    void writeStructure()
    {
        set("rest/devices/types/",
            { { "types",
                Json::array({ deviceType(0, 0, "Panel 600", "P600", 0.05, 0.6),
                    deviceType(1, 0, "Downlight 200", "D200", 0.1, 0.2),
                    deviceType(2, 2, "Multi-sensor", "MS1", 0.04, 0.08) }) } });
        Json floors = Json::array();
        for (int floor = 0; floor < m_size.floors; ++floor)
            floors.push_back(floorRecord(floor));
        set("rest/devices/structures/",
            { { "projects",
                Json::array({ { { "id", "b1" }, { "name", "Large office" }, { "type", "project" },
                    { "actionCount", 0 }, { "author", "" }, { "description", "" }, { "number", "" },
                    { "structureUrl", "" }, { "floors", floors } } }) } });
    }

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
        for (int room = 0; room < m_size.roomsPerFloor; ++room)
            rooms.push_back(roomRecord(id, room));
        return { { "id", id }, { "name", numbered("Floor ", floor + 1) }, { "type", "floor" },
            { "actionCount", 0 }, { "sortIndex", floor }, { "backgroundimage", "" }, { "parentId", "b1" },
            { "structureUrl", "" }, { "tags", Json::array() }, { "rooms", rooms } };
    }

    // Rooms of 5 m x 4 m in rows of 20; the positions in two rows of five.
    Json roomRecord(const std::string& floorId, int room)
    {
        const int rooms = m_size.floors * m_size.roomsPerFloor;
        const int positionsPerRoom = perPart(m_size.devicePositions, rooms);
        const double offsetX = 5.0 * (room % 20);
        const double offsetY = 4.0 * (room / 20);
        Json positions = Json::array();
        for (int i = 0; i < positionsPerRoom && m_nextPosition < m_size.devicePositions; ++i)
            positions.push_back(positionRecord(offsetX + 0.5 + i % 5, offsetY + 1.0 + 2.0 * ((i / 5) % 2)));
        const std::string id = floorId + numbered("r", room + 1);
        return { { "id", id }, { "name", numbered("Room ", room + 1) }, { "type", "room" },
            { "actionCount", 0 }, { "sortIndex", room }, { "parentId", floorId }, { "structureUrl", "" },
            { "groupIds", Json::array() }, { "tags", Json::array() },
            { "geometry",
                { { "baseareax", 5 }, { "baseareay", 4 }, { "height", 3 }, { "offsetx", offsetX },
                    { "offsety", offsetY } } },
            { "roomGeometry",
                Json::array({ { { "x", 0 }, { "y", 0 } }, { { "x", 5 }, { "y", 0 } },
                    { { "x", 5 }, { "y", 4 } }, { { "x", 0 }, { "y", 4 } } }) },
            { "devicePositions", positions } };
    }

    Json positionRecord(double x, double y)
    {
        const auto index = static_cast<std::size_t>(m_nextPosition++);
        Json devices = Json::array();
        int type = buttonAndEmptyType;
        if (index < m_devicePaths.size()) {
            devices.push_back(m_devicePaths[index].path);
            type = m_devicePaths[index].type;
        }
        return { { "id", numbered("dp", m_nextPosition) }, { "positionx", x }, { "positiony", y },
            { "positionz", 3 }, { "rotationx", 0 }, { "rotationy", 0 }, { "rotationz", 0 },
            { "typesId", type }, { "devices", devices } };
    }

    struct PlacedDevice
    {
        std::string path;
        int type = 0;
    };

    ResourceStore& m_store;
    const LargeInstallationSize m_size;
    std::vector<std::vector<int>> m_scenesOfGroup;
    std::vector<PlacedDevice> m_devicePaths;
    int m_nextPosition = 0;
};

} // namespace

void installLargeInstallation(SimulatedController& controller, const LargeInstallationSize& size)
{
    LargeInstallationWriter(controller, size).write();
    installLightManagementBehaviour(controller);
}

} // namespace test
