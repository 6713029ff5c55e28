/*
 * Creates one object of each kind in a table on the test controller and checks that it answers
 * like an object of the installation itself. A row of createdKinds couples a creation, the
 * operations on the object and its removal; the test walks the rows in order against one
 * controller, so later kinds see what earlier ones left. An operation reports failure by throwing,
 * which is why naming and readSchedule turn a successful but wrong answer into an exception.
 * outcomeOf then reduces each run to a text that is either done or the name of what was thrown.
 */
#include "client_outcome.h"

#include "infrastructure/rest_api/rest_api/group_rest_api.h"
#include "infrastructure/rest_api/rest_api/scenes_rest_api.h"
#include "infrastructure/rest_api/rest_api/structure_rest_api.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "infrastructure/rest_api/rest_api/task_module_rest_api.h"
#include "support/controller/demo_installation.h"
#include "support/controller/transport_fixture.h"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using ObjectIds = QStringList;

// The clients that create objects on a controller, as a login builds them.
struct CreatingClients
{
    std::shared_ptr<infra::GroupRestApi> groups;
    std::shared_ptr<infra::ScenesRestApi> scenes;
    std::shared_ptr<infra::TaskModuleRestApi> taskModules;
    std::shared_ptr<infra::SystemRestApi> system;
    std::shared_ptr<infra::StructureRestApi> structure;
};

// What the application does with one object of a kind, by the object's id.
using ObjectOperation = std::function<QCoro::Task<>(const CreatingClients&, const QString&)>;

// One row of the table: how an object comes into being, what is done with it and how it goes away.
struct CreatedKind
{
    const char* name;
    // The installation's own object of the kind.
    const char* ownId;
    // Ends with the id that the operations and the removal are then given, so it has to be the one
    // the controller serves the object under.
    std::function<QCoro::Task<QString>(const CreatingClients&)> create;
    // Every resource of such an object the application reads or writes.
    std::vector<std::pair<const char*, ObjectOperation>> operations;
    // Runs after the operations have passed; from then on each of them must throw for the created
    // id.
    ObjectOperation remove;
};

// These have to match the demo installation. createPosition copies the first room of the first
// floor but writes it to demoFloor, and the removal names demoRoom, so "gf" and "office" must be
// that first floor and room.
const QString demoProject = QStringLiteral("demo");
const QString demoFloor = QStringLiteral("gf");
const QString demoRoom = QStringLiteral("office");
const QString deskLight = QStringLiteral("l1");

// Marks a read that succeeded but lacks the id. It derives from std::runtime_error, so kindOf
// gives "other: g7 is not listed" for a missing g7.
class NotListed : public std::runtime_error
{
public:
    explicit NotListed(const QString& id)
        : std::runtime_error(id.toStdString() + " is not listed")
    {
    }
};

// Drops the value so that a read fits the Task<> of an ObjectOperation. An exception from the read
// still ends this task and reaches outcomeOf.
template <typename T> QCoro::Task<> readToEnd(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Fails unless the record read names `id`.
template <typename Record>
QCoro::Task<> naming(QCoro::Task<Record> read, ObjectIds (*idsOf)(const Record&), QString id)
{
    // The id is a by-value parameter because the coroutine keeps its own copy in its frame; a
    // reference might no longer be valid when the read resumes after its suspension.
    const Record record = co_await std::move(read);
    if (!idsOf(record).contains(id))
        throw NotListed(id);
}

// Takes any range whose entries have an id; order and duplicates are kept.
template <typename Entries> ObjectIds idsIn(const Entries& entries)
{
    ObjectIds ids;
    for (const auto& entry : entries)
        ids.append(entry.id);
    return ids;
}

ObjectIds groupIds(const dto::GroupList& list)
{
    return idsIn(list.groups);
}

ObjectIds memberIds(const dto::GroupInformation& group)
{
    // A group may come without a device list. That counts as no members, so naming reports the
    // light as not listed instead of reading an empty optional.
    return idsIn(group.devices.value_or(QList<dto::Device> {}));
}

ObjectIds sceneIds(const dto::SceneList& list)
{
    return idsIn(list.scenes);
}

ObjectIds moduleIds(const dto::TaskModuleList& list)
{
    return idsIn(list.modules);
}

ObjectIds userNames(const dto::UserList& list)
{
    // The administrator is held apart from the list of users, so its name is put in first. Without
    // it the row's own id, "administrator", would have to be among the ordinary users to be found.
    ObjectIds names { list.adminUser.name };
    for (const dto::User& user : list.users)
        names.append(user.name);
    return names;
}

// Positions sit in rooms and rooms in floors, so the ids of all rooms are flattened into one list,
// in floor and room order.
ObjectIds positionIds(const dto::Project& project)
{
    ObjectIds ids;
    for (const dto::Floor& floor : project.floors) {
        for (const dto::Room& room : floor.rooms)
            ids.append(idsIn(room.devicePositions));
    }
    return ids;
}

ObjectIds allPositionIds(const QList<dto::Project>& projects)
{
    ObjectIds ids;
    for (const dto::Project& project : projects)
        ids.append(positionIds(project));
    return ids;
}

// The light joins the new group because the "members" operation looks for deskLight in it; a group
// left empty would fail there. The id is known only once the first request has been answered, so
// the two requests run one after the other.
QCoro::Task<QString> createGroupWithLight(std::shared_ptr<infra::GroupRestApi> groups)
{
    auto adding = groups->addGroup(QStringLiteral("Hall"));
    const QString id = co_await std::move(adding);
    auto joining = groups->addDevicesToGroup(id, { deskLight });
    co_await std::move(joining);
    co_return id;
}

QCoro::Task<> readSchedule(std::shared_ptr<infra::TaskModuleRestApi> taskModules, QString id)
{
    auto reading = taskModules->getTaskModule(id);
    const dto::TaskModule module = co_await std::move(reading);
    // A module of another kind could also be read without an error, so the alternative held is
    // checked and a wrong one thrown.
    if (!std::holds_alternative<dto::SceneSequencer>(module))
        throw std::runtime_error("the schedule reads as another kind of module");
}

// The name doubles as the id: getUser, deleteUser and the search in the user list all receive it.
QCoro::Task<QString> createAccount(std::shared_ptr<infra::SystemRestApi> system)
{
    const QString name = QStringLiteral("ann");
    auto creating = system->createUser(name, QStringLiteral("secret-12"));
    co_await std::move(creating);
    co_return name;
}

// A position joins its room with the room's next write, under the id the application gave it.
QCoro::Task<QString> createPosition(std::shared_ptr<infra::StructureRestApi> structure)
{
    auto reading = structure->getProject(demoProject);
    const dto::Project project = co_await std::move(reading);
    // The room is copied from the project as read and written back whole, so the new position
    // joins those already there. at(0) needs a project with at least one floor, and a room in it.
    dto::Room room = project.floors.at(0).rooms.at(0);
    dto::DevicePosition position;
    position.id = QStringLiteral("p-lamp");
    position.positionx = 1.5;
    position.positiony = 1;
    position.devices = { QStringLiteral("rest/devices/lights/l1") };
    room.devicePositions.append(position);
    auto writing = structure->updateRoom(demoProject, demoFloor, room);
    co_await std::move(writing);
    co_return position.id;
}

// An event at 19:30 on dayOfWeek 1, with the numbers given as strings. The text is parsed during
// static initialisation, where an exception from malformed JSON would end the program before a
// test runs.
const dto::Json eveningEvents = dto::Json::parse(R"({"generalParameters": {"eventing": {"relative": false,
    "events": [{"minute": {"value": "30"}, "hour": {"value": "19"}, "dayOfWeek": {"value": "1"}}]}}})");

std::vector<CreatedKind> createdKinds()
{
    using C = const CreatingClients&;
    using Id = const QString&;
    // The rows run in this order. The test calls an operation for ownId as well as for the created
    // id, so a new entry must succeed on both and must throw once the created object is gone.
    return {
        { "group", "g1", [](C c) { return createGroupWithLight(c.groups); },
            {
                { "information", [](C c, Id id) { return readToEnd(c.groups->getGroupInformation(id)); } },
                { "members",
                    [](C c, Id id) {
                        // Looks for the light instead of the id it was given, so g1 and the
                        // created group must both contain deskLight.
                        return naming(c.groups->getGroupInformation(id), &memberIds, deskLight);
                    } },
                { "list entry", [](C c, Id id) { return naming(c.groups->getGroupList(), &groupIds, id); } },
                { "on/off", [](C c, Id id) { return readToEnd(c.groups->getGroupOnOff(id)); } },
                { "level", [](C c, Id id) { return readToEnd(c.groups->getGroupLevelControl(id)); } },
                { "colour", [](C c, Id id) { return readToEnd(c.groups->getGroupColorControl(id)); } },
                { "switching", [](C c, Id id) { return c.groups->putGroupOnState(id, true); } },
                { "dimming", [](C c, Id id) { return c.groups->putGroupBrightness(id, 180); } },
                { "colour setting", [](C c, Id id) { return c.groups->putGroupColorTemperature(id, 3500); } },
            },
            [](C c, Id id) { return c.groups->deleteGroup(id); } },
        { "scene", "s1", [](C c) { return c.scenes->createScene(QStringLiteral("Reading")); },
            {
                { "details", [](C c, Id id) { return readToEnd(c.scenes->getSceneDetails(id)); } },
                { "list entry", [](C c, Id id) { return naming(c.scenes->getSceneList(), &sceneIds, id); } },
                { "call", [](C c, Id id) { return c.scenes->callScene(id); } },
                { "tags", [](C c, Id id) { return c.scenes->setSceneTags(id, {}); } },
            },
            [](C c, Id id) { return c.scenes->deleteScene(id); } },
        { "schedule", "workday",
            [](C c) {
                // The type text has to be the one that reads back as dto::SceneSequencer, or
                // readSchedule throws.
                return c.taskModules->createTaskModule(
                    QStringLiteral("scenesequencer"), QStringLiteral("Evening"));
            },
            {
                { "module", [](C c, Id id) { return readSchedule(c.taskModules, id); } },
                { "list entry",
                    [](C c, Id id) { return naming(c.taskModules->getTaskModuleList(), &moduleIds, id); } },
                { "events", [](C c, Id id) { return c.taskModules->postTaskModuleData(id, eveningEvents); } },
                { "activity", [](C c, Id id) { return c.taskModules->setTaskModuleActive(id, true); } },
            },
            [](C c, Id id) { return c.taskModules->deleteTaskModule(id); } },
        { "user", "administrator", [](C c) { return createAccount(c.system); },
            {
                { "record", [](C c, Id id) { return readToEnd(c.system->getUser(id)); } },
                { "list entry", [](C c, Id id) { return naming(c.system->getUserList(), &userNames, id); } },
            },
            [](C c, Id id) { return c.system->deleteUser(id); } },
        { "position", "desk", [](C c) { return createPosition(c.structure); },
            {
                { "in its project",
                    [](C c, Id id) {
                        return naming(c.structure->getProject(demoProject), &positionIds, id);
                    } },
                { "in the building list",
                    [](C c, Id id) { return naming(c.structure->getAllProjects(), &allPositionIds, id); } },
            },
            [](C c, Id id) {
                return c.structure->deleteDevicePosition(demoProject, demoFloor, demoRoom, id);
            } },
    };
}

// kindOf does not return this word, so equality with it means that nothing was thrown.
const QString done = QStringLiteral("done");

// `done`, or what the operation threw.
QString outcomeOf(QCoro::Task<> task)
{
    const auto outcome = test::runTask(std::move(task));
    return outcome.threw() ? test::kindOf(outcome.error) : done;
}

class CreatedObjectsTest : public test::TransportFixture
{
protected:
    CreatedObjectsTest()
    {
        test::installDemoInstallation(*controller, test::Persona {});
        logIn();
    }

    // Declared before clients because members are initialised in order of declaration and each
    // client below is given this pointer. Both exist before the constructor's body fills the
    // installation and logs in.
    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    CreatingClients clients { std::make_shared<infra::GroupRestApi>(caller, apiUtils),
        std::make_shared<infra::ScenesRestApi>(caller, apiUtils),
        std::make_shared<infra::TaskModuleRestApi>(caller, apiUtils),
        std::make_shared<infra::SystemRestApi>(caller, apiUtils),
        std::make_shared<infra::StructureRestApi>(caller, apiUtils) };
};

// Whatever the application created is served as the installation's own objects are, every resource of it,
// and goes with its removal.
TEST_F(CreatedObjectsTest, EveryResourceOfACreatedObjectIsServedUntilItIsRemoved)
{
    for (const CreatedKind& kind : createdKinds()) {
        SCOPED_TRACE(kind.name);
        const auto created = test::runTask(kind.create(clients));
        // Stops the whole test, not just this kind: without a value there is no id to go on with,
        // and the next line would dereference an empty optional.
        ASSERT_FALSE(created.threw()) << test::kindOf(created.error);
        const QString id = *created.value;

        for (const auto& [resource, operation] : kind.operations) {
            SCOPED_TRACE(resource);
            // The installation's own object goes first as a yardstick: if it passes and the
            // created one fails, the creation is at fault and not the operation.
            EXPECT_EQ(outcomeOf(operation(clients, QString::fromLatin1(kind.ownId))), done);
            EXPECT_EQ(outcomeOf(operation(clients, id)), done);
        }
        // Also fatal, since after a failed removal the loop below would only repeat that failure
        // for each resource.
        ASSERT_EQ(outcomeOf(kind.remove(clients, id)), done);
        for (const auto& [resource, operation] : kind.operations) {
            SCOPED_TRACE(resource);
            // Any exception will do here. A list can still be read after the removal, so for the
            // list entries it is naming's NotListed that makes the difference.
            EXPECT_NE(outcomeOf(operation(clients, id)), done);
        }
    }
}

} // namespace
