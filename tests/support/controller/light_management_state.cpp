/*
 * Makes a simulated controller answer light-management requests from a store of JSON objects keyed
 * by resource path. The starting objects are stored first, then handlers are registered as routes;
 * the handlers look objects up at request time and set the edited ones back, so a later read sees
 * the change. A member of a collection is held twice, in the list at the collection's path and at
 * its own path, and creating or deleting it updates both.
 */
#include "support/controller/light_management_state.h"

#include "support/controller/automation_state.h"
#include "support/controller/scene_memory_state.h"
#include "support/controller/structure_state.h"
#include "support/whole_configuration.h"

#include <QStringList>
#include <QUrlQuery>

namespace test {
namespace {

using Json = ResourceStore::Json;

// Two task modules of a kind without a record of its own, so that any reader takes them, and the DALI
// line of the desk light.
constexpr const char* taskModuleConfiguration = R"({
"rest/devices/taskmodules": {"moduleCount": 2, "modules": [
  {"active": true, "id": "tm1", "name": "HCL for group Office", "type": "automaticcolorcontrol", "url": "rest/devices/taskmodules/tm1"},
  {"active": false, "id": "tm2", "name": "Spare", "type": "unknown", "url": "rest/devices/taskmodules/tm2"}]},
"rest/devices/taskmodules/tm1": {"active": true, "id": "tm1", "name": "HCL for group Office", "type": "automaticcolorcontrol",
  "isLinkable": true, "url": "rest/devices/taskmodules/tm1"},
"rest/mods/dali/interfaces": {"daliInstancesCount": 1, "daliInstances": [{"baseTechUrl": "rest/mods/dali/interfaces/dali1",
  "connectionState": "connected", "daliInstanceType": "uart"}]},
"rest/mods/dali/interfaces/dali1/devices/4": {"daliAddress": {"address": 4, "is24bit": false}, "deviceIsReachable": true,
  "serialNumber": "S-4", "GTIN": "4000000000003", "lampFailure": false, "publicUrl": "rest/devices/lights/l1"},
"rest/devices/taskmodules/tm2": {"active": false, "id": "tm2", "name": "Spare", "type": "unknown", "isLinkable": true,
  "url": "rest/devices/taskmodules/tm2"}
})";

// Describes one list resource to the shared create and remove handlers, so that a further kind of
// object needs just another entry in installCollections.
struct Collection
{
    // Path of the list object, without a leading slash; a member lives at this path plus "/" and
    // its id. listKey names the array inside the list object, and defaults holds the fields a new
    // member starts with.
    QString path;
    const char* listKey;
    Json defaults;
    // The resources below a new object, by their path below it, as the controller keeps them.
    Json parts = Json::object();
};

// A new group's states: off, at full level, and no colour temperature stored yet within the range the
// controller offers.
constexpr const char* newGroupStates = R"({
"onoff": {"on": false, "eventSupport": {"active": true}},
"levelcontrol": {"level": 254, "maxLevel": 254, "minLevel": 85, "perceivedBrightness": 100, "readOnly": false},
"colorcontrol": {"colorTemperature": {"minimum": 2700, "maximum": 6500, "value": -1}, "colorTemperatureActive": false}
})";

// Serialises the body into a reply that always carries status 200; failures go through lightStatus
// instead.
SimulatedReply jsonReply(const Json& body)
{
    return { 200, QByteArray::fromStdString(body.dump()) };
}

SimulatedReply lightStatus(int code)
{
    // A bare status with an empty body, for writes and for failures.
    return { code, {} };
}

// Parsing with exceptions switched off turns malformed or empty input into a discarded value
// instead of a throw. Arrays, numbers and strings are refused as well, so callers can use the
// result as an object without checking; "{}" is accepted.
std::optional<Json> parseObject(const QByteArray& body)
{
    Json parsed = Json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// Takes everything after the first "?" as the query: "rest/devices/lights?deviceId=l1" with key
// "deviceId" gives "l1". A missing key or query gives an empty string, and percent escapes are
// decoded.
QString queryValue(const QString& path, const QString& key)
{
    return QUrlQuery(path.section(u'?', 1)).queryItemValue(key, QUrl::FullyDecoded);
}

// Removes the first entry with this id and leaves the list alone when there is none. It edits the
// caller's copy, so the caller has to set the list back in the store.
void removeListed(Json& list, const char* listKey, const std::string& id)
{
    Json& entries = list[listKey];
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->value("id", "") == id) {
            // Erasing invalidates the iterator, so the loop must end here.
            entries.erase(it);
            return;
        }
    }
}

// Holds the handlers and the little state they need beyond the store. The routes capture this
// object's address, so it must neither move nor be deleted while the controller can still dispatch
// a request.
class LightManagementState
{
public:
    explicit LightManagementState(SimulatedController& controller)
        : m_controller(controller)
    {
    }

    void install()
    {
        // The query is cut off before the lookup, since objects are stored under their plain
        // paths.
        m_controller.route("GET", QStringLiteral("(.+)\\?showChildren"),
            [this](const SimulatedRequest& request) { return subtree(request.path.section(u'?', 0, 0)); });
        installAutomationState(m_controller);
        installSceneMemoryState(m_controller);
        installStructureState(m_controller);
        installCollections();
        installDevices();
        installGroupMembers();
        m_controller.route("POST", QStringLiteral("rest/devices/scenes/scenecallers/appcaller\\?sceneId=.+"),
            [this](const SimulatedRequest& request) { return callScene(request); });
        // Identifying and direct light values act on the devices and store nothing.
        m_controller.route("PUT",
            QStringLiteral("rest/devices/(lights|controls/sensors)/[^/?]+/(identify|onoff|levelcontrol)"),
            [](const SimulatedRequest&) { return lightStatus(200); });
        // Backup archives are the controller's own business, not resources to merge.
        for (const QByteArray& method : { QByteArrayLiteral("PUT"), QByteArrayLiteral("POST") }) {
            // This pattern also covers the collection and group paths that have POST handlers of
            // their own above, so take care with the order when adding or moving routes.
            m_controller.route(method, QStringLiteral("rest/(?!system/backup)[^?]+"),
                [this](const SimulatedRequest& request) { return merge(request); });
        }
    }

private:
    ResourceStore& store() { return m_controller.resources(); }

    // The object itself plus, under its own path, every object below it; "rest" answers everything.
    SimulatedReply subtree(const QString& path)
    {
        // Only "rest" may lack an object of its own, in which case the answer starts from an empty
        // one; any other unknown path is a 404.
        const auto own = store().get(path);
        if (!own && path != u"rest")
            return lightStatus(404);
        Json answer = own.value_or(Json::object());
        Json below = Json::object();
        for (auto it = store().objects().cbegin(); it != store().objects().cend(); ++it) {
            // The added slash keeps siblings with a common prefix out: "rest/devices/scenes" takes
            // "rest/devices/scenes/x" but would not take "rest/devices/scenes2". Objects at every
            // depth land side by side under their full paths, not nested in each other.
            if (path == u"rest" || it.key().startsWith(path + u'/'))
                below[it.key().toStdString()] = it.value();
        }
        answer[path.toStdString()] = below;
        return jsonReply(answer);
    }

    void installCollections()
    {
        const QList<Collection> collections {
            { QStringLiteral("rest/devices/lights/groups"), "groups",
                Json { { "type", "light" }, { "deviceCount", 0 }, { "devices", Json::array() },
                    { "scenes", Json::array() }, { "tags", Json::array() } },
                Json::parse(newGroupStates) },
            { QStringLiteral("rest/devices/scenes"), "scenes", Json { { "tags", Json::array() } } },
            { QStringLiteral("rest/devices/scenes/scenecallers"), "callers",
                Json { { "active", false }, { "devices", Json::array() }, { "scenes", Json::array() } } },
            { QStringLiteral("rest/devices/controls/sensors/groups"), "groups",
                Json { { "deviceCount", 0 }, { "devices", Json::array() } } },
            { QStringLiteral("rest/devices/taskmodules"), "modules",
                Json { { "active", false }, { "isLinkable", false } } },
        };
        // Paths are escaped because routes are regular expressions. Each handler captures its
        // Collection by value, as the local list is gone by the time a request arrives.
        for (const Collection& collection : collections) {
            m_controller.route("POST", QRegularExpression::escape(collection.path),
                [this, collection](
                    const SimulatedRequest& request) { return create(collection, request.body); });
            m_controller.route("DELETE",
                QRegularExpression::escape(collection.path) + QStringLiteral("/([^/?]+)"),
                [this, collection](const SimulatedRequest& request) {
                    return remove(collection, request.path.section(u'/', -1));
                });
        }
    }

    // Adds a member to a collection. For example, a first POST of {"name": "Lab"} to the light
    // groups stores "rest/devices/lights/groups/n1" with the group defaults and that name, appends
    // the same object to "groups", stores the three state objects below it and answers
    // {"resourceId": "n1"}. An unreadable body or a collection whose list is not stored gives 400
    // and uses up no id.
    SimulatedReply create(const Collection& collection, const QByteArray& body)
    {
        const auto fields = parseObject(body);
        auto list = store().get(collection.path);
        if (!fields || !list)
            return lightStatus(400);
        const std::string id = "n" + std::to_string(m_nextId++);
        const QString path = collection.path + u'/' + QString::fromStdString(id);
        Json object = collection.defaults;
        // A shallow update: a field in the body replaces the whole default of that name, nested
        // content included.
        object.update(*fields);
        if (collection.path == u"rest/devices/taskmodules")
            object = withTaskModuleDefaults(object);
        // Set after the defaults and the body are combined, so an id or url sent by the client
        // does not survive.
        object["id"] = id;
        object["url"] = path.toStdString();
        (*list)[collection.listKey].push_back(object);
        store().set(collection.path, *list);
        store().set(path, object);
        // The parts go in as separate objects below the new path, where the merge handler can find
        // them for later writes.
        for (const auto& [part, record] : collection.parts.items())
            store().set(path + u'/' + QString::fromStdString(part), record);
        return jsonReply(Json { { "resourceId", id } });
    }

    // Deletes a member together with the objects below it, then takes it off the list. If the list
    // or the member is unknown the answer is 404 and the list stays as it was.
    SimulatedReply remove(const Collection& collection, const QString& id)
    {
        auto list = store().get(collection.path);
        if (!list || !store().removeWithParts(collection.path + u'/' + id))
            return lightStatus(404);
        removeListed(*list, collection.listKey, id.toStdString());
        store().set(collection.path, *list);
        return lightStatus(200);
    }

    // Devices are deleted through the list's path with the id in the query, unlike collection
    // members, whose id is part of the path. The defaults stay empty because these collections are
    // used for removal only.
    void installDevices()
    {
        const std::pair<QString, const char*> devices[]
            = { { QStringLiteral("rest/devices/lights"), "devices" },
                  { QStringLiteral("rest/devices/controls/sensors"), "devices" },
                  { QStringLiteral("rest/devices/controls/switches"), "devices" } };
        for (const auto& [path, listKey] : devices) {
            const Collection collection { path, listKey, Json::object() };
            m_controller.route("DELETE", QRegularExpression::escape(path) + QStringLiteral("\\?deviceId=.+"),
                [this, collection](const SimulatedRequest& request) {
                    return removePhysicalDevice(
                        collection, queryValue(request.path, QStringLiteral("deviceId")));
                });
        }
    }

    // The record as its own path holds it, else as the list holds it.
    Json recordOf(const Collection& collection, const Json& entry)
    {
        const QString path = collection.path + u'/' + QString::fromStdString(entry.value("id", ""));
        return store().get(path).value_or(entry);
    }

    // What groups the logical records of one piece of hardware: a sensor's extended device id, else the
    // technology URL; empty when the record names neither.
    static std::string physicalKeyOf(const Json& record)
    {
        const auto info = record.find("technologyInfo");
        if (info == record.end() || !info->is_object())
            return {};
        // The order matters: two records with different urls but the same extendedDeviceId both
        // yield that id and so count as one piece of hardware. An empty or non-string value is
        // passed over.
        for (const char* key : { "extendedDeviceId", "url" }) {
            const auto value = info->find(key);
            if (value != info->end() && value->is_string() && !value->get<std::string>().empty())
                return value->get<std::string>();
        }
        return {};
    }

    // Deleting one logical device removes the hardware: every record of the same physical key goes.
    SimulatedReply removePhysicalDevice(const Collection& collection, const QString& id)
    {
        auto list = store().get(collection.path);
        if (!list)
            return lightStatus(404);
        // Keeps two cases apart: no value means the id is not on the list and gives 404, while an
        // empty string means a listed device that names no hardware.
        std::optional<std::string> key;
        for (const Json& entry : (*list)[collection.listKey]) {
            if (entry.value("id", "") == id.toStdString())
                key = physicalKeyOf(recordOf(collection, entry));
        }
        if (!key)
            return lightStatus(404);
        // Ids are gathered before anything is removed, because removal erases from the very array
        // being walked and deletes records that recordOf still has to read.
        QStringList doomed;
        for (const Json& entry : (*list)[collection.listKey]) {
            const QString entryId = QString::fromStdString(entry.value("id", ""));
            // The requested device always goes. The check for an empty key stops a device without
            // technology information from taking along all the others that lack it too, since
            // their keys would compare equal.
            if (entryId == id || (!key->empty() && physicalKeyOf(recordOf(collection, entry)) == *key))
                doomed.append(entryId);
        }
        for (const QString& doomedId : doomed) {
            removeListed(*list, collection.listKey, doomedId.toStdString());
            store().remove(collection.path + u'/' + doomedId);
        }
        store().set(collection.path, *list);
        return lightStatus(200);
    }

    // Lights and scenes join a group by POST of their path; members of any object leave it by DELETE with
    // their id in the query.
    void installGroupMembers()
    {
        const QString group = QStringLiteral("rest/devices/lights/groups/[^/?]+");
        m_controller.route("POST", group, [this](const SimulatedRequest& request) { return join(request); });
        m_controller.route("DELETE", QStringLiteral("rest/[^?]+\\?(deviceId|sceneId|linkId|outputId)=.+"),
            [this](const SimulatedRequest& request) { return leave(request); });
    }

    // The body decides what happens: deviceUrl adds a light, sceneUrl adds a scene, and anything
    // else is patched into the group itself. An unknown group gives 404 even if the body is
    // unreadable as well; a bad body for a known group gives 400.
    SimulatedReply join(const SimulatedRequest& request)
    {
        auto group = store().get(request.path);
        const auto fields = parseObject(request.body);
        if (!group || !fields)
            return lightStatus(!group ? 404 : 400);
        if (fields->contains("deviceUrl")) {
            // The id is the last segment of the URL, so "rest/devices/lights/l1" adds a member
            // "l1". The count is then taken from the list rather than incremented, which keeps the
            // two equal.
            const QString id
                = QString::fromStdString(fields->at("deviceUrl").get<std::string>()).section(u'/', -1);
            (*group)["devices"].push_back(Json { { "id", id.toStdString() }, { "type", "light" } });
            (*group)["deviceCount"] = (*group)["devices"].size();
        } else if (fields->contains("sceneUrl")) {
            // The new entry takes the id as its name and starts with an empty scene memory.
            const QString id
                = QString::fromStdString(fields->at("sceneUrl").get<std::string>()).section(u'/', -1);
            (*group)["scenes"].push_back(Json { { "id", id.toStdString() }, { "name", id.toStdString() },
                { "url", "rest/devices/scenes/" + id.toStdString() }, { "sceneMemory", Json::object() } });
        } else {
            // A JSON merge patch: nested objects are merged field by field, and a null removes the
            // field.
            group->merge_patch(*fields);
        }
        store().set(request.path, *group);
        return lightStatus(200);
    }

    // Works on any stored object with a "devices" or "scenes" array, not just on light groups. An
    // id that is not a member changes nothing and still gives 200; only an unknown object gives
    // 404.
    SimulatedReply leave(const SimulatedRequest& request)
    {
        const QString path = request.path.section(u'?', 0, 0);
        auto object = store().get(path);
        if (!object)
            return lightStatus(404);
        const QString deviceId = queryValue(request.path, QStringLiteral("deviceId"));
        const QString sceneId = queryValue(request.path, QStringLiteral("sceneId"));
        if (!deviceId.isEmpty() && object->contains("devices")) {
            removeListed(*object, "devices", deviceId.toStdString());
            (*object)["deviceCount"] = (*object)["devices"].size();
        }
        if (!sceneId.isEmpty() && object->contains("scenes"))
            removeListed(*object, "scenes", sceneId.toStdString());
        store().set(path, *object);
        return lightStatus(200);
    }

    // Records the call as lastScene in the scene list and changes no light values. The time is a
    // constant, so the stored result is the same on every run. An unknown scene gives 404 and
    // leaves the previous lastScene in place.
    SimulatedReply callScene(const SimulatedRequest& request)
    {
        auto scenes = store().get(QStringLiteral("rest/devices/scenes"));
        const QString sceneId = queryValue(request.path, QStringLiteral("sceneId"));
        if (!store().get(QStringLiteral("rest/devices/scenes/") + sceneId))
            return lightStatus(404);
        (*scenes)["lastScene"]
            = Json { { "id", sceneId.toStdString() }, { "datetime", "2026-12-14T09:00:00" } };
        store().set(QStringLiteral("rest/devices/scenes"), *scenes);
        return lightStatus(200);
    }

    // Writes to a stored object change only what they name, nested objects included.
    SimulatedReply merge(const SimulatedRequest& request)
    {
        // An unreadable body gives 400 only when the path is stored; for an unknown path the
        // answer is 404 whatever the body holds.
        const auto fields = parseObject(request.body);
        if (!fields)
            return lightStatus(store().get(request.path) ? 400 : 404);
        return lightStatus(store().merge(request.path, *fields) ? 200 : 404);
    }

    SimulatedController& m_controller;
    // One counter serves all collections, so ids do not repeat between them: a group created as n1
    // is followed by a scene n2.
    int m_nextId = 1;
};

} // namespace

// Registers behaviour for objects the controller already holds or is given later. Creating a
// member gives 400 until the list of its collection is stored.
void installLightManagementBehaviour(SimulatedController& controller)
{
    // Lives as long as the controller: its handlers are the controller's routes.
    auto* state = new LightManagementState(controller);
    // destroyed is emitted from the QObject destructor, when the derived controller is already
    // gone. Deleting the state then is fine as long as its destructor does not touch m_controller.
    QObject::connect(&controller, &QObject::destroyed, [state] { delete state; });
    state->install();
}

void installLightManagementState(SimulatedController& controller)
{
    ResourceStore& store = controller.resources();
    // Each top-level key of a configuration is a resource path, and its value is the object stored
    // there.
    for (const char* configuration : { wholeConfiguration, taskModuleConfiguration }) {
        const Json objects = Json::parse(configuration);
        for (auto it = objects.begin(); it != objects.end(); ++it)
            store.set(QString::fromStdString(it.key()), it.value());
    }
    // The controller reports a motion sensor's state with its details.
    const QString motionSensor = QStringLiteral("rest/devices/controls/sensors/s1");
    // The configuration has to contain sensor s1, since the result of the lookup is dereferenced
    // directly.
    Json sensor = *store.get(motionSensor);
    sensor["motionDetected"] = false;
    store.set(motionSensor, sensor);
    installLightManagementBehaviour(controller);
}

} // namespace test
