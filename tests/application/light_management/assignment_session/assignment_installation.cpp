/*
 * Fills a simulated controller's resource store with one fixed lighting installation, which the
 * test's shape can enlarge or pre-assign. Small helpers build the JSON records, and a writer sets
 * them at their REST paths, so an addressed DALI device appears in a list, under its own public
 * path and under a technology path. The steps share a map from logical id to public path: the
 * device steps fill it, and the structure step, written last, reads it to turn placements into
 * device references.
 */
#include "assignment_installation.h"

#include "support/controller/light_management_state.h"
#include "support/controller/system_resources.h"

#include <string>

namespace test::light_management {
namespace {

using Json = ResourceStore::Json;

const std::string linesPath = "rest/mods/dali/interfaces";
const std::string lightsPath = "rest/devices/lights";
const std::string sensorsPath = "rest/devices/controls/sensors";
const std::string switchesPath = "rest/devices/controls/switches";

// One row of the light table, filled by position, so reordering the fields would silently swap
// text values. Line and address choose the technology path, the id alone the public one.
struct DaliLight
{
    std::string id;
    std::string type;
    std::string name;
    std::string line;
    int address = 0;
};

// Two lights with the same line and address share this path: lc and lcw both get
// rest/mods/dali/interfaces/line1/devices/3.
std::string techUrl(const std::string& line, int address)
{
    return linesPath + '/' + line + "/devices/" + std::to_string(address);
}

Json daliTechInfo(const std::string& line, int address)
{
    return { { "type", "DaliDevice" }, { "location", "External" }, { "url", techUrl(line, address) },
        { "interfaceId", line }, { "deviceId", std::to_string(address) } };
}

Json lightRecord(const DaliLight& light)
{
    return { { "id", light.id }, { "type", light.type }, { "name", light.name },
        { "url", lightsPath + '/' + light.id }, { "virtual", false },
        { "technologyInfo", daliTechInfo(light.line, light.address) } };
}

Json lineRecord(const char* id)
{
    return { { "baseTechUrl", linesPath + '/' + id }, { "busShortCircuit", "false" },
        { "connectionState", "connected" }, { "daliInstanceType", "uart" }, { "setupInformation", "" } };
}

// Expects counts of devices on the bus, not of logical lights. foundDevices is their sum, so it
// agrees with the breakdown: 198 lights, 1 sensor and 1 switch give 200.
Json lineScan(int lights, int sensors, int switches)
{
    return { { "active", false }, { "foundDevices", lights + sensors + switches }, { "mode", "PartialScan" },
        { "progress", 100 },
        { "specificDeviceCount", { { "lights", lights }, { "sensors", sensors }, { "switches", switches } } },
        { "doubleAddressingDetected", false }, { "doubleAddressingDetection", false } };
}

// Goes around the rectangle from the room's own origin, not from its place on the floor: 6 by 4
// gives (0,0), (6,0), (6,4), (0,4).
Json corners(double width, double depth)
{
    return Json::array({ { { "x", 0 }, { "y", 0 } }, { { "x", width }, { "y", 0 } },
        { { "x", width }, { "y", depth } }, { { "x", 0 }, { "y", depth } } });
}

class AssignmentInstallationWriter
{
public:
    AssignmentInstallationWriter(SimulatedController& controller, const AssignmentInstallationShape& shape)
        : m_store(controller.resources())
        , m_shape(shape)
    {
    }

    // writeLights() and writeSensorAndPushButton() must precede writeStructure(), because
    // position() looks up placed ids in m_paths and throws for one that is not registered yet.
    void write()
    {
        writeLines();
        writeLights();
        writeSensorAndPushButton();
        writeGroupAndScenes();
        writeStructure();
    }

private:
    void set(const std::string& path, Json object)
    {
        m_store.set(QString::fromStdString(path), std::move(object));
    }

    // lc and lcw carry the same address, which makes them two lights of one luminaire. l21 and l22
    // must stay in this table, because writeLights() reads their stored records back as the
    // channels of v1.
    std::vector<DaliLight> daliLights() const
    {
        std::vector<DaliLight> lights { { "la", "onofflight", "Bench", "line1", 1 },
            { "lb", "dimmablelight", "Desk", "line1", 2 }, { "lc", "wwcwlight", "Ceiling", "line1", 3 },
            { "lcw", "dt8light", "Ceiling warm", "line1", 3 },
            { "l21", "dimmablelight", "Lounge cold", "line2", 1 },
            { "l22", "dimmablelight", "Lounge warm", "line2", 2 } };
        for (int n = 1; n <= m_shape.extraLights; ++n) {
            const std::string id = "x" + std::to_string(n);
            lights.push_back({ id, "dimmablelight", "Light " + id, "line1", 100 + n });
        }
        return lights;
    }

    void writeLines()
    {
        set(linesPath,
            { { "daliInstancesCount", 2 }, { "daliInstancesFoundCount", 0 },
                { "daliInstances", Json::array({ lineRecord("line1"), lineRecord("line2") }) } });
        set(linesPath + "/line1/busscan", lineScan(3 + m_shape.extraLights, 1, 1));
        set(linesPath + "/line2/busscan", lineScan(2, 0, 0));
    }

    // Collects an entry per light in listed and writes the list resource last, because deviceCount
    // is taken from that array: 6 fixed, 2 broadcast and 1 virtual light make 9, plus the extra
    // ones.
    void writeLights()
    {
        Json listed = Json::array();
        for (const DaliLight& light : daliLights()) {
            Json record = lightRecord(light);
            listed.push_back(record);
            m_paths[light.id] = lightsPath + '/' + light.id;
            set(lightsPath + '/' + light.id, std::move(record));
            set(techUrl(light.line, light.address),
                { { "daliAddress", { { "address", light.address }, { "is24bit", false } } },
                    { "deviceIsReachable", true }, { "serialNumber", "L-" + light.id },
                    { "GTIN", "4052899000001" }, { "lampFailure", false },
                    { "publicUrl", lightsPath + '/' + light.id } });
        }
        for (const char* line : { "line1", "line2" }) {
            // Index 4 is the digit after "line", so line1 gives bc1. Broadcast lights are not
            // entered in m_paths, so a shape that places bc1 makes position() throw.
            const std::string id = std::string("bc") + line[4];
            Json broadcast { { "id", id }, { "type", "dimmablelight" },
                { "name", std::string("Broadcast ") + line }, { "url", lightsPath + '/' + id },
                { "virtual", false },
                { "technologyInfo",
                    { { "type", "ClusterDevice" }, { "location", "Internal" },
                        { "url", linesPath + '/' + line + "/broadcast" }, { "interfaceId", line },
                        { "deviceId", "16bit254" } } } };
            listed.push_back(broadcast);
            set(lightsPath + '/' + id, std::move(broadcast));
            set(lightsPath + '/' + id + "/onoff", { { "on", false } });
        }
        // Reads a light back from the store, so the first loop must already have written l21 and
        // l22. Dropping "virtual" changes only this copy, not the stored light.
        const auto channel = [this](const char* id) {
            Json record = *m_store.get(QString::fromStdString(lightsPath + '/' + id));
            record.erase("virtual");
            return record;
        };
        Json virtualLight { { "id", "v1" }, { "type", "wwcwlight" }, { "name", "Lounge" },
            { "url", lightsPath + "/v1" }, { "virtual", true } };
        // The list gets v1 before the channels are added, so only the light's own resource carries
        // them. l21 and l22 also stay in the list as lights of their own.
        listed.push_back(virtualLight);
        virtualLight["channels"] = { { "coldwhite", channel("l21") }, { "warmwhite", channel("l22") } };
        set(lightsPath + "/v1", std::move(virtualLight));
        m_paths["v1"] = lightsPath + "/v1";
        set(lightsPath,
            { { "actionResend", Json::array() }, { "deviceCount", listed.size() },
                { "eventSupport", { { "active", true } } }, { "devices", listed } });
    }

    void writeSensorAndPushButton()
    {
        const std::string sensorUrl = sensorsPath + "/ss";
        Json sensor { { "id", "ss" }, { "type", "identifiablemotionsensor" }, { "name", "Motion" },
            { "tags", Json::array() }, { "url", sensorUrl },
            { "technologyInfo",
                { { "deviceId", "10" }, { "type", "DaliDevice" }, { "location", "External" },
                    { "url", techUrl("line1", 10) }, { "interfaceId", "line1" } } } };
        set(sensorsPath,
            { { "deviceCount", 1 }, { "eventSupport", { { "active", true } } },
                { "devices", Json::array({ sensor }) } });
        // Set after the list was written, so only the sensor's own resource has a motion state.
        sensor["motionDetected"] = false;
        set(sensorUrl, sensor);
        set(techUrl("line1", 10),
            { { "daliAddress", { { "address", 10 }, { "is24bit", true } } }, { "deviceIsReachable", true },
                { "serialNumber", "MS-10" }, { "GTIN", "4052899000010" }, { "daliVersion", "2.0" },
                { "publicMovementSensorUrl", sensorUrl } });
        m_paths["ss"] = sensorUrl;

        const std::string buttonUrl = switchesPath + "/pb";
        const Json button { { "id", "pb" }, { "type", "pushbutton" }, { "name", "Coupler; Instance 0" },
            { "url", buttonUrl }, { "broadcastConnectionEnabled", false }, { "buttonState", "Released" },
            { "technologyInfo",
                { { "location", "External" }, { "type", "DaliDevice" }, { "url", techUrl("line1", 20) },
                    { "interfaceId", "line1" } } } };
        set(switchesPath,
            { { "deviceCount", 1 }, { "eventSupport", { { "active", true } } },
                { "devices", Json::array({ button }) } });
        set(buttonUrl, button);
        set(techUrl("line1", 20),
            { { "daliAddress", { { "address", 20 }, { "is24bit", true } } }, { "deviceIsReachable", true },
                { "serialNumber", "K1-20" }, { "GTIN", "4052899000020" },
                { "buttonParameters", Json::array({ { { "publicUrl", buttonUrl } } }) } });
        m_paths["pb"] = buttonUrl;
    }

    void writeGroupAndScenes()
    {
        const std::string url = lightsPath + "/groups/g1";
        // These four entries also supply deviceCount in both group resources. Each has the type
        // dimmablelight and its id as name, whatever the light table says; la, for example, is an
        // onofflight there. Extra lights do not join the group.
        Json devices = Json::array();
        for (const char* id : { "la", "lb", "lc", "lcw" })
            devices.push_back({ { "id", id }, { "type", "dimmablelight" }, { "name", id } });
        set(lightsPath + "/groups",
            { { "groupCount", 1 }, { "eventSupport", { { "active", true } } },
                { "groups",
                    Json::array({ { { "id", "g1" }, { "name", "Hall" }, { "url", url },
                        { "type", "dimmablegroup" }, { "deviceCount", devices.size() } } }) } });
        set(url,
            { { "id", "g1" }, { "name", "Hall" }, { "type", "dimmablegroup" }, { "url", url },
                { "deviceCount", devices.size() }, { "devices", devices }, { "tags", Json::array() },
                { "scenes", Json::array() } });
        set(url + "/onoff", { { "on", false } });
        set(url + "/levelcontrol", { { "level", 200 } });
        set(url + "/colorcontrol",
            { { "colorTemperature", { { "minimum", -1 }, { "maximum", -1 }, { "value", -1 } } } });
        set("rest/devices/scenes",
            { { "scenes", Json::array() }, { "sceneCount", 0 }, { "defaultScenesList", Json::array() } });
        const Json appCaller { { "active", true }, { "id", "appcaller" }, { "name", "App" },
            { "type", "appcaller" }, { "url", "rest/devices/scenes/scenecallers/appcaller" } };
        set("rest/devices/scenes/scenecallers/appcaller", appCaller);
        set("rest/devices/scenes/scenecallers",
            { { "callerCount", 1 }, { "callers", Json::array({ appCaller }) } });
        set("rest/devices/taskmodules",
            { { "moduleCount", 0 }, { "eventSupport", { { "active", true } } },
                { "modules", Json::array() } });
        set("rest/devices/controls/sensors/groups",
            { { "groupCount", 0 }, { "eventSupport", { { "active", true } } }, { "groups", Json::array() } });
    }

    // x and y are floor coordinates, not relative to the room: dp6 has x 8 in a room that starts
    // at 6. type must be an id from the type table in writeStructure().
    Json position(const char* id, double x, double y, int type)
    {
        Json devices = Json::array();
        // A position without an entry gets an empty device array, and an entry for a position that
        // is never built has no effect. An unknown device id makes at() throw std::out_of_range.
        if (const auto placed = m_shape.placements.find(id); placed != m_shape.placements.end()) {
            for (const std::string& device : placed->second)
                devices.push_back(m_paths.at(device));
        }
        return { { "id", id }, { "positionx", x }, { "positiony", y }, { "positionz", 3 }, { "rotationx", 0 },
            { "rotationy", 0 }, { "rotationz", 0 }, { "typesId", type }, { "devices", devices } };
    }

    static Json room(
        const char* id, const char* name, int sortIndex, Json outline, Json geometry, Json positions)
    {
        return { { "id", id }, { "name", name }, { "type", "room" }, { "actionCount", 0 },
            { "sortIndex", sortIndex }, { "parentId", "f1" }, { "structureUrl", "" },
            { "groupIds", Json::array() }, { "tags", Json::array() }, { "geometry", std::move(geometry) },
            { "roomGeometry", std::move(outline) }, { "devicePositions", std::move(positions) } };
    }

    // Width and depth repeat the size of the outline. Rooms are laid out along x only, so the y
    // offset stays 0: r3 has offset 6 and starts where r1 ends.
    static Json geometry(double width, double depth, double offsetX)
    {
        return { { "baseareax", width }, { "baseareay", depth }, { "height", 3 }, { "offsetx", offsetX },
            { "offsety", 0 } };
    }

    void writeStructure()
    {
        // These ids link a position's typesId to the type table and differ from deviceCategory:
        // the sensor is id 1 in category 2, the push-button id 2 in category 1.
        constexpr int light = 0;
        constexpr int sensor = 1;
        constexpr int pushButton = 2;
        set("rest/devices/types/",
            { { "types",
                Json::array({ deviceType(light, 0, "Panel 600"), deviceType(sensor, 2, "Multi-sensor"),
                    deviceType(pushButton, 1, "Push-button coupler") }) } });
        Json rooms
            = Json::array({ room("r1", "Workshop", 0, corners(6, 4), geometry(6, 4, 0),
                                Json::array({ position("dp1", 1, 1, light), position("dp2", 3, 1, light),
                                    position("dp3", 5, 1, light), position("dp4", 1, 3, sensor),
                                    position("dp5", 5, 3, pushButton) })),
                room("r2", "Store", 1, Json::array(), geometry(0, 0, 0), Json::array()),
                room("r3", "Office", 2, corners(4, 4), geometry(4, 4, 6),
                    Json::array({ position("dp6", 8, 2, light) })) });
        for (int n = 1; n <= m_shape.extraRooms; ++n) {
            const std::string id = "rx" + std::to_string(n);
            const std::string positionId = "dpx" + std::to_string(n);
            // Rooms are 4 wide and advance by 4, so they touch without overlapping: rx1 spans 14
            // to 18 and rx2 starts at 18, beyond r3, which ends at 10. The light position is at
            // the centre, x 16 for rx1.
            const double offset = 10.0 + 4.0 * n;
            rooms.push_back(room(id.c_str(), id.c_str(), 2 + n, corners(4, 4), geometry(4, 4, offset),
                Json::array({ position(positionId.c_str(), offset + 2, 2, light) })));
        }
        const Json floor { { "id", "f1" }, { "name", "Hall" }, { "type", "floor" }, { "actionCount", 0 },
            { "sortIndex", 0 }, { "backgroundimage", "" }, { "parentId", "b1" }, { "structureUrl", "" },
            { "tags", Json::array() }, { "rooms", rooms } };
        set("rest/devices/structures/",
            { { "projects",
                Json::array({ { { "id", "b1" }, { "name", "Plant" }, { "type", "project" },
                    { "actionCount", 0 }, { "author", "" }, { "description", "" }, { "number", "" },
                    { "structureUrl", "" }, { "floors", Json::array({ floor }) } } }) } });
    }

    static Json deviceType(int id, int category, const char* model)
    {
        return { { "id", id }, { "deviceCategory", category }, { "manufacturer", "Ombrix" },
            { "model", model }, { "toc", "" }, { "height", 0.05 }, { "width", 0.2 }, { "depth", 0.2 } };
    }

    ResourceStore& m_store;
    const AssignmentInstallationShape& m_shape;
    // Logical id to public path, the form in which a position refers to its devices.
    std::map<std::string, std::string> m_paths;
};

} // namespace

void installAssignmentInstallation(SimulatedController& controller, const AssignmentInstallationShape& shape)
{
    installDeviceInterfaceResources(controller);
    AssignmentInstallationWriter(controller, shape).write();
    installLightManagementBehaviour(controller);
}

} // namespace test::light_management
