/*
 * Simulates DALI lines and Ethernet gateways whose scans and firmware updates move on by being
 * read, not by a clock. Records live in the controller's resource store, while this object holds
 * just the progress: a step for each running scan, and a frame number for the update script.
 * Install comes first, since it stores the records that the handlers dereference and registers the
 * routes; the present methods then replace those records with a richer scene. A request goes from
 * its route to a handler, which changes the store and answers from it.
 */
#include "support/controller/device_interface_state.h"

#include "support/controller/simulated_controller.h"

#include <QRegularExpression>

#include <array>

namespace test {
namespace {

using Json = ResourceStore::Json;

// A running scan holds an index into this array. At least two entries are needed, because
// advancing raises the index before it reads the array; each further entry makes a scan last one
// read longer.
constexpr std::array<int, 3> scanSteps { 0, 40, 100 };

const QString linesPath = QStringLiteral("rest/mods/dali/interfaces");
const QString scanListPath = QStringLiteral("rest/devices/devicescan");
const QString gatewaysPath = QStringLiteral("rest/mods/dali/ethernet");
const QString updatesPath = QStringLiteral("rest/mods/dali/ethernet/update");
// Serves both as the route and as the parser of the line id, so the two cannot drift apart. The
// one capture group takes the id and stops at a slash or a question mark.
const QString busScanPattern = QStringLiteral("rest/mods/dali/interfaces/([^/?]+)/busscan");

// Gives the store key of a line's scan and also the "url" by which the scan list recognises its
// item, so both must be built here.
QString busScanPath(const QString& lineId)
{
    return linesPath + u'/' + lineId + QStringLiteral("/busscan");
}

SimulatedReply interfaceJson(const Json& body)
{
    return { 200, QByteArray::fromStdString(body.dump()) };
}

SimulatedReply interfaceOk()
{
    return interfaceJson(Json::object());
}

// The pattern is anchored, so the whole path has to match; a path that does not match yields an
// empty id.
QString lineIdOf(const QString& path)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(busScanPattern)).match(path).captured(1);
}

// The lanes and the scripted update frames share these constants, so that a gateway keeps the same
// name and address in both views.
const char* const hall = "Gateway hall";
const char* const office = "Gateway office";
const char* const hallIp = "192.0.2.21";
const char* const officeIp = "192.0.2.22";

} // namespace

// Finds the state among the controller's children, so one must have been constructed for this
// controller before. The assertion checks that in builds that keep assertions.
DeviceInterfaceState& DeviceInterfaceState::of(SimulatedController& controller)
{
    auto* state = controller.findChild<DeviceInterfaceState*>();
    Q_ASSERT(state);
    return *state;
}

// Passing the controller as the QObject parent gives it ownership and lets the lookup above find
// this object. Construction alone stores nothing and registers no route.
DeviceInterfaceState::DeviceInterfaceState(SimulatedController& controller)
    : QObject(&controller)
    , m_controller(controller)
{
}

ResourceStore& DeviceInterfaceState::store()
{
    return m_controller.resources();
}

// The id becomes the last part of "baseTechUrl", under which the line's scan is stored too. Note
// that "busShortCircuit" is a string here, not a boolean.
Json DeviceInterfaceState::line(const char* id, const char* type)
{
    return { { "baseTechUrl", "rest/mods/dali/interfaces/" + std::string(id) },
        { "busShortCircuit", "false" }, { "connectionState", "connected" }, { "daliInstanceType", type },
        { "setupInformation", "" } };
}

// The total is computed from the three counts, so they cannot disagree: 4 lights, 1 sensor and 2
// switches give 7 found devices.
Json DeviceInterfaceState::lineScan(const char* mode, int progress, int lights, int sensors, int switches)
{
    return { { "active", false }, { "foundDevices", lights + sensors + switches }, { "mode", mode },
        { "progress", progress },
        { "specificDeviceCount", { { "lights", lights }, { "sensors", sensors }, { "switches", switches } } },
        { "doubleAddressingDetected", false }, { "doubleAddressingDetection", false } };
}

// An empty `lineId` means a free lane: "currentlyInUse" is then false and "baseTechUrl" empty. The
// id must not be null, as its first character is read.
Json DeviceInterfaceState::gatewayLane(
    const char* name, const char* mac, const char* ip, int port, const char* lineId)
{
    return { { "name", name }, { "currentlyInUse", lineId[0] != '\0' }, { "currentlyInUseBy", "" },
        { "ipAddress", ip }, { "port", port }, { "macAddress", mac }, { "manualEntry", false },
        { "baseTechUrl", lineId[0] != '\0' ? "rest/mods/dali/interfaces/" + std::string(lineId) : "" },
        { "hostname", "" } };
}

// One flag sets four fields together: before the update the version is 2.3.0, an update is
// possible and progress is 0; after it the version is 2.4.0, none is possible and progress is 100.
// The connection is independent of it, which lets a frame show a gateway offline.
Json DeviceInterfaceState::gateway(const char* name, const char* ip, bool connected, bool updated)
{
    return { { "hardware", "2" }, { "ip", ip }, { "isConnected", connected }, { "name", name },
        { "updatePossible", !updated }, { "version", updated ? "2.4.0" : "2.3.0" },
        { "updateSuccessfull", updated }, { "progress", updated ? 100 : 0 } };
}

void DeviceInterfaceState::install()
{
    store().set(linesPath,
        { { "daliInstancesCount", 1 }, { "daliInstancesFoundCount", 0 },
            { "daliInstances", Json::array({ line("line1", "uart") }) } });
    Json scan = lineScan("PartialScan", 0, 0, 0, 0);
    store().set(busScanPath(QStringLiteral("line1")), scan);
    // Must exist before the first scan starts, because each scan step reads this list and writes
    // its item back into it.
    store().set(scanListPath,
        { { "active", false }, { "itemCount", 0 }, { "items", Json::array() }, { "mode", "PartialScan" },
            { "order", "" },
            { "specificDeviceCount", { { "lights", 0 }, { "sensors", 0 }, { "switches", 0 } } } });
    store().set(
        gatewaysPath, { { "availableInstances", Json::array() }, { "interfacesInUse", Json::array() } });
    store().set(updatesPath, { { "firmwares", Json::array() }, { "gateways", Json::array() } });

    // The handlers capture this object, which stays reachable through the controller that owns it.
    // They look lines up at request time, so lines added later need no route of their own.
    m_controller.routeFirst("PUT", busScanPattern,
        [this](const SimulatedRequest& request) { return startScan(lineIdOf(request.path), request.body); });
    m_controller.routeFirst("GET", busScanPattern,
        [this](const SimulatedRequest& request) { return readLineScan(lineIdOf(request.path)); });
    m_controller.routeFirst("GET", scanListPath, [this](const SimulatedRequest&) { return readScanList(); });
    m_controller.routeFirst("GET", updatesPath, [this](const SimulatedRequest&) { return readUpdates(); });
    m_controller.routeFirst(
        "POST", QStringLiteral("rest/mods/dali/ethernet/update\\?update"), [this](const SimulatedRequest&) {
            // Giving the counter a value is what starts the script. A second order sets it back to
            // 0 and replays the frames from the first one.
            m_updateFrame = 0;
            return interfaceOk();
        });
    m_controller.routeFirst(
        "POST", gatewaysPath, [this](const SimulatedRequest& request) { return useGateways(request.body); });
    // The request is just acknowledged: the stored lanes and lines remain as they were.
    m_controller.routeFirst("DELETE",
        QStringLiteral("rest/mods/dali/ethernet\\?macAddress=[^&]+&port=[0-9]+"),
        [](const SimulatedRequest&) { return interfaceOk(); });
}

// Replaces the records, not the routes, so the scans and updates of these gateways still depend on
// install having run.
void DeviceInterfaceState::presentApexGateways()
{
    store().set(linesPath,
        { { "daliInstancesCount", 2 }, { "daliInstancesFoundCount", 0 },
            { "daliInstances",
                Json::array({ line("eth_hall_9001", "ethernet"), line("eth_office_9001", "ethernet") }) } });
    store().set(busScanPath(QStringLiteral("eth_hall_9001")), lineScan("fullscan", 100, 4, 1, 2));
    store().set(busScanPath(QStringLiteral("eth_office_9001")), lineScan("partialscan", 100, 2, 0, 0));
    // The same lane appears in both lists, as available and as in use. The hall's second lane is
    // free and therefore just available, and the office lane is listed just as in use.
    const Json hallInUse = gatewayLane(hall, "0A:1B:2C:3D:4E:5F", hallIp, 9001, "eth_hall_9001");
    store().set(gatewaysPath,
        { { "availableInstances",
              Json::array({ hallInUse, gatewayLane(hall, "0A:1B:2C:3D:4E:5F", hallIp, 9002, "") }) },
            { "interfacesInUse",
                Json::array({ hallInUse,
                    gatewayLane(office, "0A:1B:2C:3D:4E:60", officeIp, 9001, "eth_office_9001") }) } });
    // Used as the stored list and as the first frame, so the first read after the order still
    // shows both gateways as they were.
    const Json before = Json::array({ gateway(hall, hallIp, true), gateway(office, officeIp, true) });
    store().set(updatesPath,
        { { "firmwares", Json::array({ { { "hardwareMajor", "2" }, { "newestVersion", "2.4.0" } } }) },
            { "gateways", before } });
    // The reads after the order show, in turn, the old state, both gateways offline, the hall
    // updated and back, and then both updated. The fourth frame stays.
    scriptGatewayUpdate(
        { before, Json::array({ gateway(hall, hallIp, false), gateway(office, officeIp, false) }),
            Json::array({ gateway(hall, hallIp, true, true), gateway(office, officeIp, false) }),
            Json::array({ gateway(hall, hallIp, true, true), gateway(office, officeIp, true, true) }) });
}

void DeviceInterfaceState::presentSerialLines()
{
    store().set(linesPath,
        { { "daliInstancesCount", 2 }, { "daliInstancesFoundCount", 0 },
            { "daliInstances", Json::array({ line("line1", "uart"), line("line2", "uart") }) } });
    // Each line needs a scan record even though nothing was found, since starting a scan on a line
    // without one is answered with 404.
    for (const char* id : { "line1", "line2" })
        store().set(busScanPath(QString::fromLatin1(id)), lineScan("PartialScan", 100, 0, 0, 0));
    addBroadcastLight(QStringLiteral("b1"), QStringLiteral("line1"));
    addBroadcastLight(QStringLiteral("b2"), QStringLiteral("line2"));
}

// Adds the light to the list and stores its own record with the switch and level resources below
// it, initially off and at level 0.
void DeviceInterfaceState::addBroadcastLight(const QString& lightId, const QString& lineId)
{
    const std::string line = lineId.toStdString();
    Json light
        = { { "id", lightId.toStdString() }, { "type", "dimmablelight" }, { "name", "Broadcast " + line },
              { "url", "rest/devices/lights/" + lightId.toStdString() }, { "virtual", false },
              { "technologyInfo",
                  { { "type", "DaliDevice" }, { "location", "Internal" },
                      { "url", "rest/mods/dali/interfaces/" + line + "/broadcast" }, { "interfaceId", line },
                      { "deviceId", "16bit254" } } } };
    const QString path = QStringLiteral("rest/devices/lights/") + lightId;
    // Starts an empty list when none is stored, so this works with or without the light-management
    // lights.
    Json lights
        = store().get(QStringLiteral("rest/devices/lights")).value_or(Json { { "devices", Json::array() } });
    lights["devices"].push_back(light);
    store().set(QStringLiteral("rest/devices/lights"), lights);
    store().set(path, light);
    store().set(path + QStringLiteral("/onoff"), { { "on", false } });
    store().set(path + QStringLiteral("/levelcontrol"), { { "level", 0 } });
}

SimulatedReply DeviceInterfaceState::useGateways(const QByteArray& body)
{
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // the sender gets a 400 instead of the parser throwing here.
    const Json order = Json::parse(body.toStdString(), nullptr, false);
    if (!order.is_object() || !order.contains("ethernetDevicesToUse"))
        return { 400, {} };
    Json gateways = *store().get(gatewaysPath);
    Json lines = *store().get(linesPath);
    for (const Json& wanted : order.at("ethernetDevicesToUse")) {
        const std::string mac = wanted.value("macAddress", "");
        const int port = wanted.value("port", 0);
        const auto& available = gateways["availableInstances"];
        // Address and port are compared together because two lanes of one gateway share the MAC
        // address and differ just in the port.
        const auto known = std::find_if(available.begin(), available.end(), [&](const Json& lane) {
            return lane.value("macAddress", "") == mac && lane.value("port", 0) == port;
        });
        // A lane from the available list supplies its own address and name. One entered by hand is
        // not found there, so the order's address is used, and it doubles as the name.
        const std::string ip
            = known != available.end() ? known->value("ipAddress", "") : wanted.value("ipAddress", "");
        const std::string name = known != available.end() ? known->value("name", "") : ip;
        // For example, MAC 0A:1B:2C:3D:4E:5F with port 9002 gives "eth_0a1b2c3d4e5f_9002".
        QString lineId = QStringLiteral("eth_") + QString::fromStdString(mac).remove(u':').toLower() + u'_'
            + QString::number(port);
        // Kept in a named variable so that the pointers taken from it below stay valid.
        const QByteArray id = lineId.toLatin1();
        gateways["interfacesInUse"].push_back(
            gatewayLane(name.c_str(), mac.c_str(), ip.c_str(), port, id.constData()));
        lines["daliInstances"].push_back(line(id.constData(), "ethernet"));
        // Without this record a later scan order for the new line would be answered with 404.
        store().set(busScanPath(lineId), lineScan("PartialScan", 100, 0, 0, 0));
    }
    lines["daliInstancesCount"] = lines["daliInstances"].size();
    store().set(gatewaysPath, gateways);
    store().set(linesPath, lines);
    return interfaceOk();
}

// Replaces the frames but leaves the counter alone, so the frames show once an update is ordered;
// during a running update the next read goes on at the current position in the new list.
void DeviceInterfaceState::scriptGatewayUpdate(QList<Json> frames)
{
    m_updateScript = std::move(frames);
}

SimulatedReply DeviceInterfaceState::startScan(const QString& lineId, const QByteArray& body)
{
    const Json order = Json::parse(body.toStdString(), nullptr, false);
    auto scan = store().get(busScanPath(lineId));
    // The line is checked before the body, so an unknown line gives 404 even when the body is
    // malformed.
    if (!scan)
        return { 404, {} };
    // Only an order with "active" true is accepted; a missing or false value gives 400 and leaves
    // the stored scan untouched.
    if (!order.is_object() || !order.value("active", false))
        return { 400, {} };
    (*scan)["active"] = true;
    (*scan)["progress"] = scanSteps.front();
    (*scan)["mode"] = QString::fromStdString(order.value("mode", "")).toLower().toStdString();
    // The mode is stored in lower case, so an order for "PartialScan" reads back as "partialscan".
    store().set(busScanPath(lineId), *scan);
    // Has to come before the item is set, which derives the list's "active" from this hash.
    // Ordering a scan that is already running puts it back to step 0.
    m_runningScans.insert(lineId, 0);
    setItem(lineId, true, scanSteps.front());
    return interfaceOk();
}

SimulatedReply DeviceInterfaceState::readLineScan(const QString& lineId)
{
    // Advancing first means that the first read after the start already answers 40, and the second
    // 100.
    advance(lineId);
    return store().serve("GET", busScanPath(lineId), {});
}

SimulatedReply DeviceInterfaceState::readScanList()
{
    // The keys are a separate list, so a scan that ends may be erased from the hash during the
    // loop.
    for (const QString& lineId : m_runningScans.keys())
        advance(lineId);
    return store().serve("GET", scanListPath, {});
}

void DeviceInterfaceState::advance(const QString& lineId)
{
    const auto running = m_runningScans.find(lineId);
    if (running == m_runningScans.end())
        return;
    // Raises the stored step and keeps a copy. From 0 it becomes 1, giving 40; from 1 it becomes
    // 2, giving 100, and 2 + 1 equals the number of steps, so the scan ends.
    const int step = ++*running;
    const int progress = scanSteps.at(std::size_t(step));
    const bool ended = step + 1 == int(scanSteps.size());
    // Erased before the item is set, so that the list turns inactive with its last scan. The
    // iterator is invalid from here on, which is why the step was copied.
    if (ended)
        m_runningScans.erase(running);
    Json scan = *store().get(busScanPath(lineId));
    scan["active"] = !ended;
    scan["progress"] = progress;
    store().set(busScanPath(lineId), scan);
    setItem(lineId, !ended, progress);
}

void DeviceInterfaceState::setItem(const QString& lineId, bool started, int progress)
{
    Json list = *store().get(scanListPath);
    const std::string url = busScanPath(lineId).toStdString();
    Json& items = list["items"];
    // Items are matched by url, so scanning a line again updates its item instead of adding
    // another.
    auto item = std::find_if(
        items.begin(), items.end(), [&url](const Json& each) { return each.value("url", "") == url; });
    if (item == items.end()) {
        items.push_back({ { "id", lineId.toStdString() }, { "url", url } });
        // Appending may move the array's elements, so the iterator is taken anew.
        item = items.end() - 1;
    }
    (*item)["isStarted"] = started;
    (*item)["progress"] = progress;
    list["itemCount"] = items.size();
    // Describes all lines together: while one of two scans still runs the list stays active, even
    // though the other's item has stopped.
    list["active"] = !m_runningScans.isEmpty();
    store().set(scanListPath, list);
}

SimulatedReply DeviceInterfaceState::readUpdates()
{
    // The frames go into this local value and are never written back; the stored list keeps its
    // gateways.
    Json updates = *store().get(updatesPath);
    // Before an order, or with an empty script, the stored list is answered. The check for
    // emptiness also keeps the index below from becoming -1.
    if (m_updateFrame && !m_updateScript.isEmpty()) {
        // The index stops at the last frame: with four frames, the fifth and later reads still
        // answer index 3.
        updates["gateways"] = m_updateScript.at(std::min(*m_updateFrame, m_updateScript.size() - 1));
        ++*m_updateFrame;
    }
    return interfaceJson(updates);
}

} // namespace test
