#include "support/controller/automation_state.h"

#include <QUrlQuery>

namespace test {
namespace {

using Json = ResourceStore::Json;

// Required settings of each kind that the controller fills in at creation.
constexpr const char* taskModuleDefaults = R"({
"automaticlightcontrol": {"isLinkable": true, "tooBright": false,
  "generalParameters": {"onLevel": {"value": 254, "minimum": 85, "maximum": 254}, "shutOffDelay": 0,
    "sensorOrientedSpeed": false, "nominalValue": {"value": 500, "minimum": 0, "maximum": 1000},
    "turnOffThreshold": {"value": 1000, "minimum": 0, "maximum": 2000}},
  "specificParameters": {"speedUp": {"value": 10, "minimum": 1, "maximum": 100},
    "speedDown": {"value": 10, "minimum": 1, "maximum": 100}, "slowWindow": {"value": 20, "minimum": 0, "maximum": 100},
    "slowWindowStep": {"value": 1, "minimum": 0, "maximum": 10}, "fastWindow": {"value": 50, "minimum": 0, "maximum": 100},
    "fastWindowStep": {"value": 5, "minimum": 0, "maximum": 10},
    "dogleg": {"value": 10, "minimum": 0, "maximum": 100, "active": false},
    "dynamicLightControl": {"active": false, "correctionFactor": 50}},
  "sceneCount": 0},
"motionsensorcontrol": {"isLinkable": true, "motionDetected": false, "isMotionControlSwitchedOn": true,
  "generalParameters": {"shutOffDelay": 900}},
"colortouchdim": {"colorMode": "ColorTemperature", "isLinkable": true},
"touchdim": {"isLinkable": true, "dimMode": "DimBoth"},
"colorsequencer": {"isLinkable": true},
"scenesequencer": {"isLinkable": false, "sceneSequenceCount": 0, "callSceneOnStart": false, "ignoreSelfSceneCall": false,
  "sceneCallCategories": [], "generalParameters": {"eventing": {"events": [], "relative": false}}, "sceneCount": 0,
  "sceneSequence": []}
})";

struct MemberList
{
    const char* urlKey;
    const char* listKey;
    const char* countKey;
    const char* queryKey;
};

const MemberList memberLists[] = {
    { "outputUrl", "outputs", "outputCount", "outputId" },
    { "linkUrl", "links", "linksCount", "linkId" },
    { "deviceUrl", "devices", "deviceCount", "deviceId" },
    { "sceneUrl", "scenes", nullptr, "sceneId" },
};

// The memory a task module starts a scene with: not taking part, with its kind's settings.
constexpr const char* sceneMemoryDefaults = R"({
"automaticlightcontrol": {"active": false, "nominalValue": {"value": 500}, "onLevel": {"value": 254},
  "outputLevelRatio": [], "shutOffDelay": 0, "type": "automaticLightControlSceneMemory"},
"motionsensorcontrol": {"active": false, "generalParameters": {"shutOffDelay": 900, "switchMode": "SwitchBoth"},
  "type": "motionSensorControlSceneMemory"},
"colorsequencer": {"active": false, "type": "colorSequencerSceneMemory"}
})";

SimulatedReply automationStatus(int code)
{
    return { code, {} };
}

Json newSceneMemory(const std::string& moduleType)
{
    static const Json defaults = Json::parse(sceneMemoryDefaults);
    return defaults.contains(moduleType) ? defaults.at(moduleType) : Json { { "active", false } };
}

class AutomationState
{
public:
    explicit AutomationState(SimulatedController& controller)
        : m_controller(controller)
    {
    }

    void install()
    {
        const QString owners
            = QStringLiteral("rest/devices/(taskmodules|scenes/scenecallers|controls/sensors/groups)/[^/?]+");
        m_controller.route(
            "POST", owners, [this](const SimulatedRequest& request) { return attach(request); });
        m_controller.route("DELETE", owners + QStringLiteral("\\?(outputId|linkId)=.+"),
            [this](const SimulatedRequest& request) { return detach(request); });
    }

private:
    ResourceStore& store() { return m_controller.resources(); }

    // A body naming one object joins that object's list; any other body changes what it names.
    SimulatedReply attach(const SimulatedRequest& request)
    {
        auto owner = store().get(request.path);
        Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!owner || !body.is_object())
            return automationStatus(!owner ? 404 : 400);
        const MemberList* members = memberListOf(body);
        if (!members) {
            owner->merge_patch(body);
            if (body.contains("sceneSequence"))
                numberSceneSteps(*owner);
            store().set(request.path, *owner);
            return automationStatus(200);
        }
        QString memberPath = QString::fromStdString(body.at(members->urlKey).get<std::string>());
        if (memberPath.startsWith(u'/'))
            memberPath.remove(0, 1);
        const auto member = store().get(memberPath);
        if (!member)
            return automationStatus(404);
        Json entry = Json::object();
        entry["id"] = member->value("id", "");
        if (std::string(members->listKey) == "devices")
            entry["type"] = member->value("type", "");
        entry["name"] = member->value("name", "");
        entry["url"] = memberPath.toStdString();
        if (std::string(members->listKey) == "scenes"
            && request.path.startsWith(u"rest/devices/taskmodules/"))
            entry["sceneMemory"] = newSceneMemory(owner->value("type", ""));
        Json& list = (*owner)[members->listKey];
        if (!list.is_array())
            list = Json::array();
        list.push_back(entry);
        if (members->countKey)
            (*owner)[members->countKey] = list.size();
        store().set(request.path, *owner);
        return automationStatus(200);
    }

    SimulatedReply detach(const SimulatedRequest& request)
    {
        const QString path = request.path.section(u'?', 0, 0);
        const QUrlQuery query(request.path.section(u'?', 1));
        auto owner = store().get(path);
        if (!owner)
            return automationStatus(404);
        for (const MemberList& members : memberLists) {
            const QString id
                = query.queryItemValue(QString::fromLatin1(members.queryKey), QUrl::FullyDecoded);
            if (id.isEmpty())
                continue;
            removeMember(*owner, members, id.toStdString());
        }
        store().set(path, *owner);
        return automationStatus(200);
    }

    // A scene sequencer's steps are written as scene paths; the controller numbers them and names the scenes.
    void numberSceneSteps(Json& sequencer)
    {
        Json& steps = sequencer["sceneSequence"];
        for (std::size_t index = 0; index < steps.size(); ++index) {
            Json& step = steps[index];
            const QString path = QString::fromStdString(step.value("url", ""));
            const auto scene = store().get(path);
            step = Json { { "index", index }, { "id", path.section(u'/', -1).toStdString() },
                { "name", scene ? scene->value("name", "") : std::string() }, { "url", path.toStdString() } };
        }
        sequencer["sceneSequenceCount"] = steps.size();
    }

    static const MemberList* memberListOf(const Json& body)
    {
        for (const MemberList& members : memberLists) {
            if (body.size() == 1 && body.contains(members.urlKey))
                return &members;
        }
        return nullptr;
    }

    // Removing what is not listed changes nothing and is no error.
    static void removeMember(Json& owner, const MemberList& members, const std::string& id)
    {
        if (!owner.contains(members.listKey))
            return;
        Json& list = owner[members.listKey];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", "") == id) {
                list.erase(it);
                if (members.countKey)
                    owner[members.countKey] = list.size();
                return;
            }
        }
    }

    SimulatedController& m_controller;
};

} // namespace

void installAutomationState(SimulatedController& controller)
{
    // Lives as long as the controller: its handlers are the controller's routes.
    auto* state = new AutomationState(controller);
    QObject::connect(&controller, &QObject::destroyed, [state] { delete state; });
    state->install();
}

Json withTaskModuleDefaults(const Json& created)
{
    static const Json defaults = Json::parse(taskModuleDefaults);
    const std::string type = created.value("type", "");
    Json module = defaults.contains(type) ? defaults.at(type) : Json::object();
    module.update(created);
    return module;
}

} // namespace test
