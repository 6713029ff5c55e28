#pragma once

#include "infrastructure/rest_api/cached_rest_api/cached_task_module_rest_api.h"
#include "infrastructure/rest_api/rest_api/structure_migration_rest_api.h"
#include "infrastructure/rest_api/rest_api/task_module_rest_api.h"
#include "support/controller/light_management_state.h"
#include "support/controller/system_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"

#include <QStringList>

namespace test {

using Json = ResourceStore::Json;

// Two HCL sequencers of an older tool: "hcl1" drives Office (g1) and Hall (g3), is linked with Office's
// presence control and the spare module "tm2" and has the scene "s1"; "hcl2" drives only Kitchen (g2).
inline constexpr const char* hclModules = R"([
{"active": true, "id": "hcl1", "name": "HCL Office and Hall", "type": "colorsequencer", "url": "rest/devices/taskmodules/hcl1",
  "colorSequence": [{"colorTemperatureActive": true, "distanceToNext": 60, "hsActive": false, "index": 0, "lightnessActive": false,
    "colorTemperature": {"minimum": 2700, "maximum": 6500, "value": 3000}}],
  "generalParameters": {"eventing": {"events": [{"minute": {"value": "0"}, "hour": {"value": "7"}}], "iterations": {"count": 0, "maximum": 0}}},
  "outputCount": 2, "outputs": [{"id": "g1", "name": "Office", "url": "rest/devices/lights/groups/g1"},
    {"id": "g3", "name": "Hall", "url": "rest/devices/lights/groups/g3"}],
  "linksCount": 2, "links": [{"id": "msc1", "name": "Office presence", "url": "rest/devices/taskmodules/msc1"},
    {"id": "tm2", "name": "Spare", "url": "rest/devices/taskmodules/tm2"}],
  "scenes": [{"id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1", "sceneMemory": {"active": true, "type": "colorSequencerSceneMemory"}}]},
{"active": false, "id": "hcl2", "name": "HCL Kitchen", "type": "colorsequencer", "url": "rest/devices/taskmodules/hcl2",
  "outputCount": 1, "outputs": [{"id": "g2", "name": "Kitchen", "url": "rest/devices/lights/groups/g2"}]},
{"active": true, "id": "msc1", "name": "Office presence", "type": "motionsensorcontrol", "url": "rest/devices/taskmodules/msc1",
  "isLinkable": true, "motionDetected": false, "isMotionControlSwitchedOn": true, "generalParameters": {"shutOffDelay": 600},
  "outputCount": 1, "outputs": [{"id": "g1", "name": "Office", "url": "rest/devices/lights/groups/g1"}]}
])";

// Basic lighting in its older form: the presence control "msc5" links the boolean sequencer "bs5" and the
// colour sequencer "blcs5" (50 %, 5 minutes follow-up); "bs6" is a boolean sequencer no control links.
inline constexpr const char* basicLightingModules = R"([
{"active": true, "id": "msc5", "name": "Corridor presence", "type": "motionsensorcontrol", "url": "rest/devices/taskmodules/msc5",
  "isLinkable": true, "motionDetected": false, "isMotionControlSwitchedOn": true, "generalParameters": {"shutOffDelay": 600},
  "linksCount": 2, "links": [{"id": "bs5", "name": "Basic Lighting Corridor", "url": "rest/devices/taskmodules/bs5"},
    {"id": "blcs5", "name": "Basic Lighting Corridor", "url": "rest/devices/taskmodules/blcs5"}],
  "scenes": [{"id": "s1", "name": "Bright", "url": "rest/devices/scenes/s1",
      "sceneMemory": {"active": true, "generalParameters": {"shutOffDelay": 300, "switchMode": "SwitchBoth"}, "type": "motionSensorControlSceneMemory"}},
    {"id": "s2", "name": "Night", "url": "rest/devices/scenes/s2",
      "sceneMemory": {"active": false, "generalParameters": {"shutOffDelay": 60}, "baseLight": {"followUpTime": 60, "level": 100}, "type": "motionSensorControlSceneMemory"}}]},
{"active": true, "id": "bs5", "name": "Basic Lighting Corridor", "type": "booleansequencer", "url": "rest/devices/taskmodules/bs5",
  "isLinkable": true, "currentValue": false, "sceneCount": 0, "sequenceCount": 7,
  "generalParameters": {"eventing": {"events": [], "iterations": {"count": 1, "maximum": 1}}}},
{"active": true, "id": "blcs5", "name": "Basic Lighting Corridor", "type": "colorsequencer", "url": "rest/devices/taskmodules/blcs5",
  "colorSequence": [{"colorTemperatureActive": false, "distanceToNext": 0, "hsActive": false, "index": 0, "lightnessActive": true,
    "lightness": {"dali": 169, "minimum": 1, "maximum": 100, "value": 50}}],
  "generalParameters": {"eventing": {"events": [{"minute": {"value": "5"}}], "iterations": {"count": 0, "maximum": 1}}}},
{"active": false, "id": "bs6", "name": "Day of Week Lobby", "type": "booleansequencer", "url": "rest/devices/taskmodules/bs6",
  "isLinkable": true, "currentValue": false, "sceneCount": 0, "sequenceCount": 2,
  "generalParameters": {"eventing": {"events": [], "iterations": {"count": 0, "maximum": 0}}}}
])";

// The clients of a login to a simulated controller with its system resources (the structure database
// not yet migrated) and the small light-management configuration, to which tests add the modules of an
// older tool.
class MigrationFixture : public TransportFixture
{
protected:
    MigrationFixture()
    {
        logIn();
        // First, so that the structure migration's own handler comes before the generic writes.
        installSystemResources(*controller);
        installLightManagementState(*controller);
        // The groups the HCL sequencers drive besides Office.
        for (const auto& [id, name] : { std::pair { "g2", "Kitchen" }, std::pair { "g3", "Hall" } }) {
            controller->resources().set(
                QStringLiteral("rest/devices/lights/groups/") + QString::fromLatin1(id),
                Json { { "id", id }, { "name", name }, { "type", "colorgroup" }, { "devices", Json::array() },
                    { "scenes", Json::array() }, { "tags", Json::array() } });
        }
    }

    qsizetype requestCount() const { return controller->requests().size(); }

    // Stores each module of the JSON array and lists it.
    void addModules(const char* modules)
    {
        for (Json module : Json::parse(modules))
            putModule(std::move(module));
    }

    // Stores the module, listed once, replacing what the controller held under its id.
    void putModule(Json module)
    {
        const std::string id = module.at("id").get<std::string>();
        const QString path = QStringLiteral("rest/devices/taskmodules/") + QString::fromStdString(id);
        Json list = controller->resources().get(QStringLiteral("rest/devices/taskmodules")).value();
        Json& entries = list["modules"];
        Json entry { { "active", module.at("active") }, { "id", id }, { "name", module.at("name") },
            { "type", module.at("type") }, { "url", path.toStdString() } };
        auto listed = std::find_if(entries.begin(), entries.end(),
            [&id](const Json& candidate) { return candidate.at("id") == id; });
        if (listed != entries.end())
            *listed = entry;
        else
            entries.push_back(entry);
        list["moduleCount"] = entries.size();
        controller->resources().set(QStringLiteral("rest/devices/taskmodules"), list);
        controller->resources().set(path, module);
    }

    // Unlists and removes each module of the JSON array.
    void removeModules(const char* modules)
    {
        Json list = controller->resources().get(QStringLiteral("rest/devices/taskmodules")).value();
        for (const Json& module : Json::parse(modules)) {
            const std::string id = module.at("id").get<std::string>();
            controller->resources().remove(
                QStringLiteral("rest/devices/taskmodules/") + QString::fromStdString(id));
            Json& entries = list["modules"];
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                              [&id](const Json& entry) { return entry.at("id") == id; }),
                entries.end());
        }
        controller->resources().set(QStringLiteral("rest/devices/taskmodules"), list);
    }

    Json module(const QString& id) const
    {
        return controller->resources().get(QStringLiteral("rest/devices/taskmodules/") + id).value_or(Json());
    }

    // The writes since `from`, as "METHOD path", followed by the body when `withBodies`.
    QStringList writesSince(qsizetype from, bool withBodies = false) const
    {
        QStringList writes;
        for (qsizetype i = from; i < controller->requests().size(); ++i) {
            const SimulatedRequest& request = controller->requests().at(i);
            if (request.method == "GET")
                continue;
            QString line = QString::fromLatin1(request.method) + u' ' + request.path;
            if (withBodies && !request.body.isEmpty())
                line += u' ' + QString::fromUtf8(request.body);
            writes.append(line);
        }
        return writes;
    }

    // The colour sequencers the controller holds, as "name -> outputs | links", in list order.
    QStringList colorSequencers() const
    {
        QStringList lines;
        const Json list = controller->resources().get(QStringLiteral("rest/devices/taskmodules")).value();
        for (const Json& entry : list.at("modules")) {
            if (entry.at("type") != "colorsequencer")
                continue;
            const Json stored = module(QString::fromStdString(entry.at("id").get<std::string>()));
            lines.append(QString::fromStdString(stored.at("name").get<std::string>()) + QStringLiteral(" -> ")
                + idsOf(stored, "outputs") + QStringLiteral(" | ") + idsOf(stored, "links"));
        }
        return lines;
    }

    template <typename T> static T run(QCoro::Task<T> task)
    {
        auto outcome = runTask(std::move(task));
        outcome.rethrow();
        if constexpr (!std::is_void_v<T>)
            return *outcome.value;
    }

    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    std::shared_ptr<infra::TaskModuleRestApi> taskModuleApi
        = std::make_shared<infra::TaskModuleRestApi>(caller, apiUtils);
    std::shared_ptr<infra::CachedTaskModuleRestApi> taskModules
        = std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils);
    std::shared_ptr<infra::StructureMigrationRestApi> migrationApi
        = std::make_shared<infra::StructureMigrationRestApi>(caller, apiUtils);

private:
    static QString idsOf(const Json& module, const char* key)
    {
        QStringList ids;
        if (module.contains(key)) {
            for (const Json& member : module.at(key))
                ids.append(QString::fromStdString(member.at("id").get<std::string>()));
        }
        return ids.join(u',');
    }
};

} // namespace test
