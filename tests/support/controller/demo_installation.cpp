/*
 * Fills a simulated controller's resource store with one of two complete demo installations. The
 * small office comes partly from shared installers and partly from a JSON literal whose top-level
 * keys are resource paths; helpers then adjust the device lists and records those installers left
 * in the store. The large variant shares the system, persona and cloud steps, but takes its
 * devices from the large installation. The helpers hand data on through the store, so each one
 * depends on the lists written before it runs.
 */
#include "support/controller/demo_installation.h"

#include "support/controller/cloud_resources.h"
#include "support/controller/demo_device_lines.h"
#include "support/controller/demo_inputs.h"
#include "support/controller/device_interface_state.h"
#include "support/controller/large_installation.h"
#include "support/controller/light_management_state.h"
#include "support/controller/system_resources.h"

namespace test {
namespace {

using Json = ResourceStore::Json;

// A small office: the desk light and the motion sensor in the office, the push-button at the entrance.
constexpr const char* demoStructure = R"({
"rest/devices/types/": {"types": [
  {"id": 0, "deviceCategory": 0, "manufacturer": "Ombrix", "model": "Panel 600", "toc": "P600", "height": 0.05, "width": 0.6, "depth": 0.6},
  {"id": 1, "deviceCategory": 2, "manufacturer": "Ombrix", "model": "Multi-sensor", "toc": "MS1", "height": 0.04, "width": 0.08, "depth": 0.08},
  {"id": 2, "deviceCategory": 1, "manufacturer": "Ombrix", "model": "Push-button 4", "toc": "PB4", "height": 0.08, "width": 0.08, "depth": 0.01}]},
"rest/devices/structures/": {"projects": [
  {"id": "demo", "name": "Demo office", "type": "project", "actionCount": 0, "author": "Quorvane", "description": "Demo installation",
   "number": "1", "structureUrl": "", "floors": [
    {"id": "gf", "name": "Ground floor", "type": "floor", "actionCount": 0, "sortIndex": 0, "backgroundimage": "", "parentId": "demo",
     "structureUrl": "", "tags": [], "rooms": [
      {"id": "office", "name": "Office", "type": "room", "actionCount": 0, "sortIndex": 0, "parentId": "gf", "structureUrl": "", "groupIds": [],
       "tags": [], "geometry": {"baseareax": 6, "baseareay": 4, "height": 3, "offsetx": 0, "offsety": 0},
       "roomGeometry": [{"x": 0, "y": 0}, {"x": 6, "y": 0}, {"x": 6, "y": 4}, {"x": 0, "y": 4}],
       "devicePositions": [
        {"id": "desk", "positionx": 3, "positiony": 2, "positionz": 3, "rotationx": 0, "rotationy": 0, "rotationz": 0, "typesId": 0,
         "devices": ["rest/devices/lights/l1"]},
        {"id": "door", "positionx": 5.5, "positiony": 0.5, "positionz": 3, "rotationx": 0, "rotationy": 0, "rotationz": 0, "typesId": 1,
         "devices": ["rest/devices/controls/sensors/s1"]}]},
      {"id": "entrance", "name": "Entrance", "type": "room", "actionCount": 0, "sortIndex": 1, "parentId": "gf", "structureUrl": "",
       "groupIds": [], "tags": [], "geometry": {"baseareax": 3, "baseareay": 4, "height": 3, "offsetx": 6, "offsety": 0},
       "roomGeometry": [{"x": 0, "y": 0}, {"x": 3, "y": 0}, {"x": 3, "y": 4}, {"x": 0, "y": 4}],
       "devicePositions": [
        {"id": "switch", "positionx": 6.2, "positiony": 2, "positionz": 1.1, "rotationx": 0, "rotationy": 0, "rotationz": 0, "typesId": 2,
         "devices": ["rest/devices/controls/switches/sw1"]}]}]}]}]},
"rest/devices/taskmodules/workday": {"active": true, "id": "workday", "name": "Workday", "type": "scenesequencer",
  "url": "rest/devices/taskmodules/workday", "isLinkable": false, "sceneSequenceCount": 5, "callSceneOnStart": false,
  "ignoreSelfSceneCall": false, "sceneCallCategories": [], "sceneCount": 0,
  "generalParameters": {"eventing": {"relative": false, "events": [
    {"minute": {"value": "0"}, "hour": {"value": "8"}, "dayOfWeek": {"value": "1"}},
    {"minute": {"value": "0"}, "hour": {"value": "8"}, "dayOfWeek": {"value": "2"}},
    {"minute": {"value": "0"}, "hour": {"value": "8"}, "dayOfWeek": {"value": "3"}},
    {"minute": {"value": "0"}, "hour": {"value": "8"}, "dayOfWeek": {"value": "4"}},
    {"minute": {"value": "0"}, "hour": {"value": "8"}, "dayOfWeek": {"value": "5"}}]}},
  "sceneSequence": [{"index": 0, "id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1"},
    {"index": 1, "id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1"}, {"index": 2, "id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1"},
    {"index": 3, "id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1"}, {"index": 4, "id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1"}]}
})";

// Stores each member of the literal under its own key, then enters the schedule in the module
// list. Both are needed: the list entry carries just the short fields, while the events and the
// scene sequence are in the module's own record.
void installDemoStructureAndSchedule(ResourceStore& store)
{
    // The literal must stay valid JSON, since this parse throws on a syntax error. A new resource
    // needs no code here, just another top-level member named by its path.
    const Json objects = Json::parse(demoStructure);
    for (auto it = objects.begin(); it != objects.end(); ++it)
        store.set(QString::fromStdString(it.key()), it.value());
    const QString modulesPath = QStringLiteral("rest/devices/taskmodules");
    // Modules that an earlier step listed are kept; without a stored list the fallback starts an
    // empty one, so the append below works in both cases.
    Json modules = store.get(modulesPath).value_or(Json { { "modules", Json::array() } });
    // Nothing checks for an entry with the same id, so a second run on one store would list the
    // workday twice.
    modules["modules"].push_back(Json { { "active", true }, { "id", "workday" }, { "name", "Workday" },
        { "type", "scenesequencer" }, { "url", "rest/devices/taskmodules/workday" } });
    // Taken from the array after the append, so the count follows the entries: an empty list gives
    // 1, a list of three gives 4.
    modules["moduleCount"] = modules["modules"].size();
    store.set(modulesPath, modules);
}

// A controller names each light's kind in its list and its record, and a group's features follow from its
// lights: the desk panel is tunable white.
void typeDemoLights(ResourceStore& store)
{
    // The type is written in two places, the list entry and the light's own record, and both must
    // say the same or a client would see the light change its kind between two reads.
    const QString lights = QStringLiteral("rest/devices/lights");
    // The dereference requires that the light list is already stored, which is why this runs after
    // the light-management and device-line steps.
    Json list = *store.get(lights);
    for (Json& entry : list["devices"]) {
        if (entry["id"] == "l1")
            entry["type"] = "wwcwlight";
    }
    // The loop changed a local value, so the list has to be stored again for the new type to show.
    store.set(lights, list);
    store.merge(lights + QStringLiteral("/l1"), Json { { "type", "wwcwlight" } });
}

// A controller lists each device with the technology and product data of its record.
void listDevicesAsTheirRecords(ResourceStore& store)
{
    // The three lists have the same shape, an array "devices" whose entries carry an "id", so one
    // loop serves them all. Each list must be stored before this runs.
    for (const char* listed :
        { "rest/devices/lights", "rest/devices/controls/sensors", "rest/devices/controls/switches" }) {
        const QString listPath = QString::fromLatin1(listed);
        Json list = *store.get(listPath);
        for (Json& entry : list["devices"]) {
            // The record's path is the list's path plus the id, as in "rest/devices/lights/l1". An
            // entry without a record stays as it is.
            const std::optional<Json> record
                = store.get(listPath + u'/' + QString::fromStdString(entry.value("id", "")));
            // A key is copied only when the record has it, because the const index operator used
            // here must not be given a missing key.
            for (const char* key : { "technologyInfo", "deviceInformation" }) {
                if (record && record->contains(key))
                    entry[key] = (*record)[key];
            }
        }
        store.set(listPath, list);
    }
}

} // namespace

// The order matters: the structure and type helpers build on lists from the steps before them, and
// the lists are aligned with their records last, so that they pick up what every earlier step
// wrote.
void installDemoInstallation(SimulatedController& controller, const Persona& persona)
{
    installSystemResources(controller);
    presentPersona(controller, persona);
    installLightManagementState(controller);
    installDemoDeviceLines(controller, persona);
    installDemoStructureAndSchedule(controller.resources());
    typeDemoLights(controller.resources());
    installCloudResources(controller, CloudPersona::unregistered());
    installDemoInputs(controller);
    listDevicesAsTheirRecords(controller.resources());
}

void installLargeDemoInstallation(SimulatedController& controller, const Persona& persona)
{
    // These steps match the small demo's start, except that neither the light-management state nor
    // the demo device lines are installed, as the large installation brings its own devices.
    installSystemResources(controller);
    presentPersona(controller, persona);
    installCloudResources(controller, CloudPersona::unregistered());
    (new DeviceInterfaceState(controller))->install();
    // The large installation's lines replace the serial line the behaviour starts with.
    controller.resources().remove(QStringLiteral("rest/mods/dali/interfaces/line1/busscan"));
    // Has to follow the interface state's install, which stores a one-line list and empty gateway
    // lists at the same paths; in the other order those would replace the large installation's
    // lines and gateways.
    installLargeInstallation(controller);
}

} // namespace test
