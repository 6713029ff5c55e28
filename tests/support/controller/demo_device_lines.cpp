/*
 * Loads the demo's device line from a JSON file into the controller's store and, for a persona
 * without a base board, writes records of two Ethernet gateways on top. The file holds single
 * resources and, separately, which of them appear in which list, so the lists are put together
 * from records already stored. The gateways' update is played from a script handed to the
 * controller's DeviceInterfaceState, which is therefore created before anything else.
 */
#include "support/controller/demo_device_lines.h"

#include "support/controller/device_interface_state.h"
#include "support/controller/simulated_controller.h"

#include <QFile>

#include <stdexcept>

namespace test {
namespace {

using Json = ResourceStore::Json;

const char* const northGateway = "Gateway north";
const char* const southGateway = "Gateway south";
const char* const northMac = "00:AB:12:34:56:01";
const char* const southMac = "00:AB:12:34:56:02";
const char* const northIp = "192.0.2.31";
const char* const southIp = "192.0.2.32";
const char* const northLine = "eth_00ab12345601_9001";

// The directory is joined to the file name at compile time. A file that can't be opened throws
// with its name, and invalid JSON makes the parser throw, so a broken demo stops the test at once.
Json readDemoFile()
{
    QFile file(QStringLiteral(QUORVANE_INSTALLATION_DIR "/demo_device_lines.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("installation file missing: demo_device_lines.json");
    return Json::parse(file.readAll().toStdString());
}

// "resources" maps paths to records and "listed" maps list paths to arrays of record paths. The
// records have to be stored first, because the second loop fetches them from the store to copy
// them into the lists.
void installLine(ResourceStore& store)
{
    const Json demo = readDemoFile();
    const Json& resources = demo.at("resources");
    for (auto it = resources.begin(); it != resources.end(); ++it)
        store.set(QString::fromStdString(it.key()), it.value());
    const Json& listed = demo.at("listed");
    for (auto it = listed.begin(); it != listed.end(); ++it) {
        const QString listPath = QString::fromStdString(it.key());
        // An existing list is extended, and a missing one starts empty.
        Json list = store.get(listPath).value_or(Json { { "devices", Json::array() } });
        for (const Json& path : it.value())
            list["devices"].push_back(*store.get(QString::fromStdString(path.get<std::string>())));
        // Counts the whole list, with entries that were there before.
        list["deviceCount"] = list["devices"].size();
        store.set(listPath, list);
    }
}

// An empty lineId means a free lane with no URL; otherwise the lane is in use and its URL is built
// from the id, as "rest/mods/dali/interfaces/eth_00ab12345601_9001" for the north line. The
// pointer must not be null.
Json lane(const char* name, const char* mac, const char* ip, int port, const char* lineId)
{
    const bool inUse = lineId[0] != '\0';
    return { { "name", name }, { "currentlyInUse", inUse }, { "currentlyInUseBy", "" }, { "ipAddress", ip },
        { "port", port }, { "macAddress", mac }, { "manualEntry", false },
        { "baseTechUrl", inUse ? "rest/mods/dali/interfaces/" + std::string(lineId) : "" },
        { "hostname", "" } };
}

void presentGateways(SimulatedController& controller)
{
    ResourceStore& store = controller.resources();
    store.set(QStringLiteral("rest/mods/dali/interfaces"),
        { { "daliInstancesCount", 1 }, { "daliInstancesFoundCount", 0 },
            { "daliInstances",
                Json::array({ { { "baseTechUrl", "rest/mods/dali/interfaces/" + std::string(northLine) },
                    { "busShortCircuit", "false" }, { "connectionState", "connected" },
                    { "daliInstanceType", "ethernet" }, { "setupInformation", "" } } }) } });
    store.set(
        QStringLiteral("rest/mods/dali/interfaces/") + QLatin1String(northLine) + QStringLiteral("/busscan"),
        { { "active", false }, { "foundDevices", 0 }, { "mode", "PartialScan" }, { "progress", 100 },
            { "specificDeviceCount", { { "lights", 0 }, { "sensors", 0 }, { "switches", 0 } } },
            { "doubleAddressingDetected", false }, { "doubleAddressingDetection", false } });
    // Used twice below, so the lane reads the same among the available lanes and among those in
    // use.
    const Json inUse = lane(northGateway, northMac, northIp, 9001, northLine);
    store.set(QStringLiteral("rest/mods/dali/ethernet"),
        { { "availableInstances",
              Json::array({ inUse, lane(northGateway, northMac, northIp, 9002, ""),
                  lane(southGateway, southMac, southIp, 9001, ""),
                  lane(southGateway, southMac, southIp, 9002, "") }) },
            { "interfacesInUse", Json::array({ inUse }) } });
    using Gateways = DeviceInterfaceState;
    // The state before an update, stored as the current one and also the script's first step, so
    // the script starts from what a client has already read.
    const Json before = Json::array(
        { Gateways::gateway(northGateway, northIp, true), Gateways::gateway(southGateway, southIp, true) });
    store.set(QStringLiteral("rest/mods/dali/ethernet/update"),
        { { "firmwares", Json::array({ { { "hardwareMajor", "2" }, { "newestVersion", "2.4.0" } } }) },
            { "gateways", before } });
    // Four steps, each listing both gateways: as before, both offline, north back while south is
    // still offline, and both back. Each step must name both gateways, since it is the full list.
    DeviceInterfaceState::of(controller)
        .scriptGatewayUpdate({ before,
            Json::array({ Gateways::gateway(northGateway, northIp, false),
                Gateways::gateway(southGateway, southIp, false) }),
            Json::array({ Gateways::gateway(northGateway, northIp, true, true),
                Gateways::gateway(southGateway, southIp, false) }),
            Json::array({ Gateways::gateway(northGateway, northIp, true, true),
                Gateways::gateway(southGateway, southIp, true, true) }) });
}

} // namespace

void installDemoDeviceLines(SimulatedController& controller, const Persona& persona)
{
    (new DeviceInterfaceState(controller))->install();
    installLine(controller.resources());
    // Runs after installLine so that the gateway records are the ones that remain where both write
    // the same path.
    if (persona.baseBoardRev.isEmpty())
        presentGateways(controller);
}

} // namespace test
