/*
 * Checks what the caching REST clients keep, drop and refill, mostly by counting the requests that
 * reach a simulated controller. The usual path is to build empty clients, fill them from one
 * whole-configuration read, run a write or an invalidation, and then run a table of named reads to
 * see which of them still cost a request. Two parameterised suites use one table of writes, once
 * with the writes succeeding and once with selected ones failing. The remaining tests cover shared
 * and failed reads, reloads, and how a fill is read in workers and stored in steps on the calling
 * thread. Measuring a read also caches its answer, so the order of the steps in a test matters.
 */
#include "infrastructure/rest_api/cached_rest_api/cached_device_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_scene_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_sensor_group_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/cached_task_module_rest_api.h"
#include "infrastructure/rest_api/cached_rest_api/whole_configuration.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/post_call.h"
#include "support/controller/light_management_fixture.h"
#include "support/run_task.h"
#include "support/whole_configuration.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using Operation = std::function<QCoro::Task<>()>;

// Gives reads of different result types one common signature. The task is taken by value, so the
// coroutine keeps it until it has ended, and a failure inside it still reaches the awaiting
// caller.
template <typename T> QCoro::Task<> ignoringResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// A task that is already done, for table entries whose real work is a plain synchronous call.
QCoro::Task<> finished()
{
    co_return;
}

// The clients are public because the lambdas in the table of writes reach them from outside the
// class, through a reference to the fixture.
class CachingClientsTest : public test::LightManagementFixture
{
public:
    std::shared_ptr<infra::CachedGroupRestApi> groups;
    std::shared_ptr<infra::CachedSceneRestApi> scenes;
    std::shared_ptr<infra::CachedDeviceRestApi> devices;
    std::shared_ptr<infra::CachedSensorGroupRestApi> sensorGroups;
    std::shared_ptr<infra::CachedTaskModuleRestApi> taskModules;

protected:
    // Each call replaces the clients by new ones with empty caches, while the controller keeps its
    // resources and its request count. A test may call it again to start over.
    void buildCachingClients()
    {
        groups = std::make_shared<infra::CachedGroupRestApi>(groupApi, caller, apiUtils);
        scenes = std::make_shared<infra::CachedSceneRestApi>(sceneApi);
        devices = std::make_shared<infra::CachedDeviceRestApi>(deviceApi);
        sensorGroups = std::make_shared<infra::CachedSensorGroupRestApi>(sensorGroupApi);
        taskModules = std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils);
    }

    // One whole-configuration read handed to every caching client.
    void fillFromController()
    {
        // This read goes through the plain API and is the only request of the fill; the clients
        // are then filled from its result alone.
        const auto whole = test::runTask(showChildrenApi->getShowChildren());
        // A fatal assertion in a helper ends only the helper, so the calling test goes on with
        // unfilled caches and may report further failures.
        ASSERT_TRUE(whole.value.has_value());
        ASSERT_FALSE(test::runTask(infra::whole_configuration::fillCaches(
                                       *whole.value, { taskModules, sensorGroups, groups, devices, scenes }))
                         .threw());
    }

    // Every list and object read of the four clients, by name.
    std::map<std::string, Operation> reads()
    {
        // The lambdas below copy these ids, because they run after this function has returned.
        const QString g1 = QStringLiteral("g1");
        const QString s1 = QStringLiteral("s1");
        // The map is ordered by name, so the reads run in alphabetical order and not in the order
        // written here. The names are what the tests compare, so an entry renamed here has to be
        // renamed in the expected sets as well.
        return {
            { "group list", [this] { return ignoringResult(groups->getGroupList()); } },
            { "group g1", [this, g1] { return ignoringResult(groups->getGroupInformation(g1)); } },
            { "group g1 onoff", [this, g1] { return ignoringResult(groups->getGroupOnOff(g1)); } },
            { "group g1 level", [this, g1] { return ignoringResult(groups->getGroupLevelControl(g1)); } },
            { "group g1 colour", [this, g1] { return ignoringResult(groups->getGroupColorControl(g1)); } },
            { "scene list", [this] { return ignoringResult(scenes->getSceneList()); } },
            { "scene s1", [this, s1] { return ignoringResult(scenes->getSceneDetails(s1)); } },
            { "caller list", [this] { return ignoringResult(scenes->getSceneCallerList()); } },
            { "caller c1", [this] { return ignoringResult(scenes->getSceneCaller(QStringLiteral("c1"))); } },
            { "light list", [this] { return ignoringResult(devices->getLightList()); } },
            { "light l1", [this] { return ignoringResult(devices->getLightDetails(QStringLiteral("l1"))); } },
            { "light v1", [this] { return ignoringResult(devices->getLightDetails(QStringLiteral("v1"))); } },
            { "sensor list", [this] { return ignoringResult(devices->getSensorList()); } },
            { "sensor s1", [this, s1] { return ignoringResult(devices->getSensorDetails(s1)); } },
            { "sensor s1 motion",
                [this, s1] { return ignoringResult(devices->getSensorMotionDetection(s1)); } },
            { "sensor s1 technology",
                [this] {
                    return ignoringResult(
                        devices->getSensorExtendedTechnologyInfo(QStringLiteral("tech/ms/1"), { 401, 404 }));
                } },
            { "switch list", [this] { return ignoringResult(devices->getSwitchList()); } },
            { "dali devices",
                [this] { return ignoringResult(devices->getDaliDeviceInformationList({ 401 })); } },
            { "switch sw1",
                [this] { return ignoringResult(devices->getSwitchDetails(QStringLiteral("sw1"))); } },
            { "sensor group list", [this] { return ignoringResult(sensorGroups->getSensorGroupList()); } },
            { "task module list", [this] { return ignoringResult(taskModules->getTaskModuleList()); } },
            { "task module tm1",
                [this] { return ignoringResult(taskModules->getTaskModule(QStringLiteral("tm1"))); } },
            { "task module tm2",
                [this] { return ignoringResult(taskModules->getTaskModule(QStringLiteral("tm2"))); } },
            { "sensor group msg1",
                [this] { return ignoringResult(sensorGroups->getSensorGroup(QStringLiteral("msg1"))); } },
        };
    }

    // The reads that asked the controller.
    std::set<std::string> readsThatCostARequest()
    {
        // Measuring changes what is measured: a read that had to ask is cached if it succeeds, so
        // a second call right after this one reports fewer names. Call it once for each state to
        // be examined.
        std::set<std::string> costly;
        for (auto& [name, read] : reads()) {
            const qsizetype before = requestCount();
            // The outcome is ignored on purpose: a read that fails after asking the controller
            // still counts as costly.
            test::runTask(read());
            if (requestCount() != before)
                costly.insert(name);
        }
        return costly;
    }
};

TEST_F(CachingClientsTest, AfterOneWholeConfigurationReadEveryReadIsFree)
{
    buildCachingClients();
    fillFromController();
    // Makes sure that the fill itself took a single request; without this the equal count at the
    // end would prove little.
    ASSERT_EQ(requestCount(), 1);

    // Light on-off and level states are not part of the configuration map's fill.
    EXPECT_EQ(readsThatCostARequest(), std::set<std::string> {});
    // The total is still the one request of the fill, so none of the reads above reached the
    // controller.
    EXPECT_EQ(requestCount(), 1);

    // Being free is not enough: the cached objects must also carry the values of the
    // configuration, here the group's colour and the caller's switch.
    const auto group = test::runTask(groups->getGroupInformation(QStringLiteral("g1")));
    EXPECT_EQ(group.value->color(), 16711680);
    const auto caller = test::runTask(scenes->getSceneCaller(QStringLiteral("c1")));
    EXPECT_EQ(std::get<dto::SwitchCaller>(*caller.value).devices.front().id, QStringLiteral("sw1"));
}

// On a machine with a single core the pool has one thread: the whole configuration's reading holds it while
// the clients' reads, and the device client's parts within them, wait for their own turn on the pool.
TEST_F(CachingClientsTest, TheWholeConfigurationFillsWhenThePoolHasASingleThread)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // The global pool belongs to the whole process, so its size is put back however the test ends,
    // including after a failed assertion.
    const auto restore = qScopeGuard([pool, threads] { pool->setMaxThreadCount(threads); });
    // Must be set before the fill starts. Work that blocked the one thread while waiting for other
    // pool work would then hang instead of finishing.
    pool->setMaxThreadCount(1);
    buildCachingClients();
    fillFromController();

    EXPECT_EQ(readsThatCostARequest(), std::set<std::string> {});
}

// The device client's parts are read side by side, yet its fill ends at the first malformed record as one
// read in order would: what came before stays filled, the parts after it are left to their own reads.
TEST_F(CachingClientsTest, DeviceFillStopsAtItsFirstMalformedRecord)
{
    // The parts are ordered lights, sensors, switches, DALI devices. A bad l1 leaves only the
    // light list filled; a bad sw1 comes later, so the lights, the sensors and the switch list are
    // already stored, and just the switch itself and the DALI devices have to ask.
    const struct
    {
        const char* malformed;
        std::set<std::string> costly;
    } rows[] = {
        { "rest/devices/lights/l1",
            { "light l1", "light v1", "sensor list", "sensor s1", "sensor s1 motion", "sensor s1 technology",
                "switch list", "switch sw1", "dali devices" } },
        { "rest/devices/controls/switches/sw1", { "switch sw1", "dali devices" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.malformed);
        const QString path = QString::fromLatin1(row.malformed);
        // Copied so that the end of the row can put it back; otherwise the second row would still
        // stop at the first row's broken light.
        const std::optional<dto::Json> kept = controller->resources().get(path);
        ASSERT_TRUE(kept.has_value());
        // A number where the id should be text makes the record malformed, while the entry itself
        // stays present in the configuration.
        controller->resources().set(path, { { "id", 5 } });
        // New clients for each row, since entries cached by the previous row's reads would hide
        // what this fill left out.
        buildCachingClients();
        fillFromController();
        std::set<std::string> costly;
        for (const std::string& read : readsThatCostARequest()) {
            // Keeps only the reads of the device client. "sensor group" must be excluded by name
            // because it also begins with "sensor", yet belongs to another client.
            if (!read.starts_with("sensor group")
                && (read.starts_with("light") || read.starts_with("sensor") || read.starts_with("switch")
                    || read.starts_with("dali")))
                costly.insert(read);
        }
        EXPECT_EQ(costly, row.costly);
        controller->resources().set(path, *kept);
    }
}

TEST_F(CachingClientsTest, ConcurrentReadsOfOneKeyShareOneRequest)
{
    buildCachingClients();

    // A QCoro task starts running when it is created, so both reads are under way before either of
    // them is awaited. Awaiting the first before creating the second would test the cache instead
    // of the sharing.
    auto first = groups->getGroupInformation(QStringLiteral("g1"));
    auto second = groups->getGroupInformation(QStringLiteral("g1"));
    const auto firstOutcome = test::runTask(std::move(first));
    const auto secondOutcome = test::runTask(std::move(second));

    // Both outcomes come from the same answer, which is why they are also compared with each other
    // below.
    EXPECT_EQ(requestCount(), 1);
    ASSERT_TRUE(firstOutcome.value && secondOutcome.value);
    EXPECT_EQ(*firstOutcome.value, *secondOutcome.value);
    EXPECT_EQ(firstOutcome.value->name, QStringLiteral("Office"));
}

// The codes the monitor is to ignore are no part of the key: the first reader's codes are the ones sent.
TEST_F(CachingClientsTest, ReadsWithOtherIgnoredCodesShareTheFirstReadersRequest)
{
    buildCachingClients();
    // Only one refusal is injected; both reads fail because the second one waits for the first
    // one's request.
    controller->injectStatus(404);
    const QString path = QStringLiteral("tech/ms/1");

    auto first = devices->getSensorExtendedTechnologyInfo(path, { 401, 404 });
    auto second = devices->getSensorExtendedTechnologyInfo(path, {});
    EXPECT_TRUE(test::runTask(std::move(first)).threw());
    EXPECT_TRUE(test::runTask(std::move(second)).threw());

    EXPECT_EQ(requestCount(), 1);
    // Gives a report to the error monitor time to arrive before the list is checked. It stays
    // empty because the first reader listed 404 among the codes to ignore, although the second
    // reader listed none.
    settle();
    EXPECT_TRUE(errors.empty());
}

// A refusal is not remembered as if it were the controller's data.
TEST_F(CachingClientsTest, FailedReadIsAskedAgain)
{
    buildCachingClients();
    // Only the next request is refused, so the second read can succeed if it really asks again.
    controller->injectStatus(500);

    EXPECT_TRUE(test::runTask(groups->getGroupList()).threw());
    // Lets the event loop turn between the two reads, so that the second is a new read and does
    // not join the failed one.
    test::spinEventLoop();
    const auto second = test::runTask(groups->getGroupList());

    EXPECT_FALSE(second.threw());
    EXPECT_EQ(requestCount(), 2);
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores. The write receives the fixture as an argument because the table is built
// without one. The dropped set is compared for equality, so an entry too many fails just like an
// entry too few.
struct WriteCase
{
    const char* name;
    std::function<QCoro::Task<>(CachingClientsTest&)> write;
    std::set<std::string> dropped;
};

class CachingWritesTest : public CachingClientsTest, public ::testing::WithParamInterface<WriteCase>
{
};

// Each write drops exactly the entries it made stale: after it, those reads ask the controller, the others
// are still answered from the caches.
TEST_P(CachingWritesTest, DropsExactlyItsEntries)
{
    buildCachingClients();
    fillFromController();
    // Warms the caches: whatever the fill did not provide is read now. Otherwise it would cost a
    // request after the write and be mistaken for something the write dropped.
    readsThatCostARequest();

    const auto written = test::runTask(GetParam().write(*this));

    EXPECT_FALSE(written.threw());
    // The names refer to the table in reads(); an empty set means that the write left every listed
    // read cached.
    EXPECT_EQ(readsThatCostARequest(), GetParam().dropped);
}

// At namespace scope, so that the lambdas of the table can use the ids without capturing anything.
const QString g1 = QStringLiteral("g1");
const QString s1 = QStringLiteral("s1");
const QString c1 = QStringLiteral("c1");
const QString msg1 = QStringLiteral("msg1");
const QString tm1 = QStringLiteral("tm1");

// Every write and drop of the five clients with the entries it makes stale.
const std::vector<WriteCase>& writeCases()
{
    // Built on the first call and then kept, so the reference returned stays valid and the failing
    // suite can pick its rows from the same table.
    static const std::vector<WriteCase> cases {
        WriteCase { "add_group",
            [](CachingClientsTest& t) { return ignoringResult(t.groups->addGroup(QStringLiteral("Hall"))); },
            { "group list" } },
        WriteCase { "rename_group",
            [](CachingClientsTest& t) { return t.groups->renameGroup(g1, QStringLiteral("Hall")); },
            { "group list", "group g1" } },
        WriteCase { "delete_group", [](CachingClientsTest& t) { return t.groups->deleteGroup(g1); },
            { "group list", "group g1" } },
        WriteCase { "group_on", [](CachingClientsTest& t) { return t.groups->putGroupOnState(g1, false); },
            { "group g1", "group g1 onoff" } },
        WriteCase { "group_brightness",
            [](CachingClientsTest& t) { return t.groups->putGroupBrightness(g1, 100); },
            { "group g1", "group g1 level" } },
        WriteCase { "group_colour",
            [](CachingClientsTest& t) { return t.groups->putGroupColorTemperature(g1, 3000); },
            { "group g1", "group g1 colour" } },
        WriteCase { "group_add_scene", [](CachingClientsTest& t) { return t.groups->addScene(g1, s1); },
            { "group g1" } },
        WriteCase { "group_remove_scene", [](CachingClientsTest& t) { return t.groups->removeScene(g1, s1); },
            { "group g1" } },
        WriteCase { "group_scene_memory",
            [](CachingClientsTest& t) { return t.groups->putSceneMemory(g1, s1, dto::Json::object()); },
            { "group g1" } },
        WriteCase { "group_tags",
            [](CachingClientsTest& t) { return t.groups->setGroupTags(g1, { dto::Tag::color(2) }); },
            { "group g1" } },
        WriteCase { "group_add_lights",
            [](CachingClientsTest& t) { return t.groups->addDevicesToGroup(g1, { QStringLiteral("v1") }); },
            { "group list", "group g1", "group g1 onoff", "group g1 level", "group g1 colour" } },
        WriteCase { "group_remove_lights",
            [](CachingClientsTest& t) {
                // Removing a light drops the list and the group, but keeps the on-off, level and
                // colour states, whereas adding one drops those as well.
                return t.groups->removeDevicesFromGroup(g1, { QStringLiteral("l1") });
            },
            { "group list", "group g1" } },
        WriteCase { "group_light_parameters_refilled",
            [](CachingClientsTest& t) {
                // Nothing is dropped in the end: the states written are replaced by the values
                // read back in the same batch, so the reads afterwards are free.
                return ignoringResult(
                    t.groups->updateLightParameters({ test::lightParameters(g1, true, 90, std::nullopt) }));
            },
            {} },
        WriteCase { "group_invalidate_ids",
            [](CachingClientsTest& t) {
                // Invalidation by id drops the three states of the group but neither its
                // information nor the list, so "group g1" stays free.
                t.groups->invalidateIds({ g1 });
                return finished();
            },
            { "group g1 onoff", "group g1 level", "group g1 colour" } },
        WriteCase { "group_invalidate_all",
            [](CachingClientsTest& t) {
                // Drops the list and the group information on top of the states, which
                // invalidation by id leaves in place.
                t.groups->invalidateAll();
                return finished();
            },
            { "group list", "group g1", "group g1 onoff", "group g1 level", "group g1 colour" } },
        WriteCase { "scene_invalidate_all",
            [](CachingClientsTest& t) {
                t.scenes->invalidateAll();
                return finished();
            },
            { "scene list", "scene s1", "caller list", "caller c1" } },
        WriteCase { "create_scene",
            [](CachingClientsTest& t) {
                // A new scene makes only the list stale; the details already cached for other
                // scenes remain valid.
                return ignoringResult(t.scenes->createScene(QStringLiteral("Night")));
            },
            { "scene list" } },
        WriteCase { "rename_scene",
            [](CachingClientsTest& t) { return t.scenes->renameScene(s1, QStringLiteral("Day")); },
            { "scene list", "scene s1" } },
        WriteCase { "default_scenes",
            [](CachingClientsTest& t) { return t.scenes->setDefaultScenes({ s1 }); },
            { "scene list", "scene s1" } },
        WriteCase { "scene_tags",
            [](CachingClientsTest& t) {
                // The tags are part of the scene's details, so the list stays cached, unlike after
                // a rename.
                return t.scenes->setSceneTags(s1, { dto::Tag { "icon", "moon", "=" } });
            },
            { "scene s1" } },
        WriteCase {
            "call_scene", [](CachingClientsTest& t) { return t.scenes->callScene(s1); }, { "scene list" } },
        WriteCase { "create_caller",
            [](CachingClientsTest& t) {
                return ignoringResult(
                    t.scenes->createCaller(QStringLiteral("switchcaller"), QStringLiteral("Right")));
            },
            { "caller list" } },
        WriteCase { "caller_output",
            [](CachingClientsTest& t) { return t.scenes->addSceneCallerOutput(c1, s1); },
            { "caller list", "caller c1" } },
        WriteCase { "caller_remove_output",
            [](CachingClientsTest& t) { return t.scenes->removeSceneCallerOutput(c1, s1); },
            { "caller list", "caller c1" } },
        WriteCase { "caller_switch",
            [](CachingClientsTest& t) { return t.scenes->setCallerSwitchInput(c1, QStringLiteral("sw1")); },
            { "caller list", "caller c1" } },
        WriteCase { "delete_caller", [](CachingClientsTest& t) { return t.scenes->deleteCaller(c1); },
            { "caller list", "caller c1" } },
        WriteCase { "light_identify",
            [](CachingClientsTest& t) {
                // Identifying a light changes nothing that the reads return, so no entry may go.
                return t.devices->putLightIdentify(QStringLiteral("l1"), true, std::chrono::seconds(30));
            },
            {} },
        WriteCase { "sensor_tags",
            [](CachingClientsTest& t) {
                return t.devices->setSensorTags(s1, { QStringLiteral("UserDescription=Hall") });
            },
            { "sensor s1" } },
        WriteCase { "delete_light",
            [](CachingClientsTest& t) { return t.devices->deleteLight(QStringLiteral("v1")); },
            { "light list", "light v1" } },
        WriteCase { "delete_switch",
            [](CachingClientsTest& t) { return t.devices->deleteSwitch(QStringLiteral("sw1")); },
            { "switch list", "switch sw1" } },
        WriteCase { "invalidate_switches_cache",
            [](CachingClientsTest& t) {
                // Drops the details of the switch only; invalidateSwitch in the next row drops the
                // list too.
                t.devices->invalidateSwitchesCache(QStringLiteral("sw1"));
                return finished();
            },
            { "switch sw1" } },
        WriteCase { "invalidate_switch",
            [](CachingClientsTest& t) {
                t.devices->invalidateSwitch(QStringLiteral("sw1"));
                return finished();
            },
            { "switch list", "switch sw1" } },
        WriteCase { "invalidate_device_lists",
            [](CachingClientsTest& t) {
                // Drops the lists, with the DALI devices among them, while details read for single
                // lights, sensors and switches stay.
                t.devices->invalidateList();
                return finished();
            },
            { "light list", "sensor list", "switch list", "dali devices" } },
        WriteCase { "invalidate_motion",
            [](CachingClientsTest& t) {
                // Only the motion state goes; the sensor's details and its technology information
                // are kept.
                t.devices->invalidateSensorMotionDetectionCache(s1);
                return finished();
            },
            { "sensor s1 motion" } },
        WriteCase { "invalidate_all_devices",
            [](CachingClientsTest& t) {
                // Covers all the reads of the device client. The sensor groups are cached by a
                // client of their own and therefore stay.
                t.devices->invalidateAll();
                return finished();
            },
            { "light list", "light l1", "light v1", "sensor list", "sensor s1", "sensor s1 motion",
                "sensor s1 technology", "switch list", "switch sw1", "dali devices" } },
        WriteCase { "sensor_group_invalidate",
            [](CachingClientsTest& t) {
                // Two calls make up this case: one for the group with this id, one for the list.
                // Neither entry may be left over.
                t.sensorGroups->invalidateIds({ msg1 });
                t.sensorGroups->invalidateList();
                return finished();
            },
            { "sensor group list", "sensor group msg1" } },
        WriteCase { "create_task_module",
            [](CachingClientsTest& t) {
                return ignoringResult(
                    t.taskModules->createTaskModule(QStringLiteral("unknown"), QStringLiteral("New")));
            },
            { "task module list" } },
        WriteCase { "delete_task_module",
            [](CachingClientsTest& t) { return t.taskModules->deleteTaskModule(tm1); },
            { "task module list", "task module tm1" } },
        WriteCase { "task_module_input_switch",
            [](CachingClientsTest& t) {
                // A switch as input also drops the module list, while a sensor group as input, in
                // the next row, drops just the module.
                return t.taskModules->setTaskModuleInputSwitch(tm1, QStringLiteral("sw1"));
            },
            { "task module list", "task module tm1" } },
        WriteCase { "task_module_input_sensor_group",
            [](CachingClientsTest& t) { return t.taskModules->setTaskModuleInputSensorGroup(tm1, msg1); },
            { "task module tm1" } },
        WriteCase { "task_module_rename",
            [](CachingClientsTest& t) { return t.taskModules->renameTaskModule(tm1, QStringLiteral("Day")); },
            { "task module tm1" } },
        WriteCase { "task_module_link",
            [](CachingClientsTest& t) { return t.taskModules->linkTaskModules(tm1, QStringLiteral("tm2")); },
            { "task module tm1", "task module tm2" } },
        WriteCase { "task_module_unlink",
            [](CachingClientsTest& t) {
                // Linking and unlinking concern both ends, so both modules are dropped even though
                // the call is made on tm1.
                return t.taskModules->removeLinkFromTaskModule(tm1, QStringLiteral("tm2"));
            },
            { "task module tm1", "task module tm2" } },
        WriteCase { "task_module_invalidate",
            [](CachingClientsTest& t) {
                // Names tm2 only, so tm1 has to stay cached; this shows that the ids are honoured
                // one by one.
                t.taskModules->invalidateIds({ QStringLiteral("tm2") });
                t.taskModules->invalidateList();
                return finished();
            },
            { "task module list", "task module tm2" } },
        WriteCase { "create_sensor_group",
            [](CachingClientsTest& t) {
                return ignoringResult(t.sensorGroups->createSensorGroup(
                    QStringLiteral("Hall"), QStringLiteral("lightsensorgroup")));
            },
            { "sensor group list" } },
        WriteCase { "sensor_group_add_sensor",
            [](CachingClientsTest& t) { return t.sensorGroups->addSensorToSensorGroup(s1, msg1); },
            { "sensor group msg1" } },
        WriteCase { "delete_sensor_group",
            [](CachingClientsTest& t) { return t.sensorGroups->deleteSensorGroup(msg1); },
            { "sensor group list", "sensor group msg1" } },
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, CachingWritesTest, ::testing::ValuesIn(writeCases()),
    [](const auto& info) { return std::string(info.param.name); });

// The states a batch wrote are answered from its read-back, never from before it.
TEST_F(CachingClientsTest, LightParameterUpdateRefillsFromTheReadBack)
{
    buildCachingClients();
    fillFromController();

    // Writes the on state and the level and leaves the colour unset.
    const auto written = test::runTask(groups->updateLightParameters(
        { test::lightParameters(QStringLiteral("g1"), false, 90, std::nullopt) }));
    ASSERT_FALSE(written.threw());
    EXPECT_TRUE(written.value->isEmpty());
    // Taken after the write, so the write's own requests and its read-back are not counted against
    // the reads that follow.
    const qsizetype afterWrite = requestCount();

    EXPECT_EQ(test::runTask(groups->getGroupOnOff(QStringLiteral("g1"))).value->state, false);
    EXPECT_EQ(test::runTask(groups->getGroupLevelControl(QStringLiteral("g1"))).value->level, 90);
    // The colour temperature was not written, so it is still the value from the fill.
    EXPECT_EQ(test::runTask(groups->getGroupColorControl(QStringLiteral("g1"))).value->colorTemperature.value,
        4000);
    // All three states came from the cache, including the two that were just written.
    EXPECT_EQ(requestCount(), afterWrite);
}

// A failed batch leaves the states it wrote dropped: the next read asks, nothing stale is shown.
TEST_F(CachingClientsTest, FailedLightParameterUpdateLeavesTheStatesDropped)
{
    buildCachingClients();
    fillFromController();
    // Injected after the fill, so that it is the update that gets refused and not the
    // whole-configuration read.
    controller->injectStatus(500);

    EXPECT_TRUE(test::runTask(groups->updateLightParameters({ test::lightParameters(
                                  QStringLiteral("g1"), std::nullopt, 90, std::nullopt) }))
                    .threw());

    // The batch set only the level. Of the three reads below just that one asks, which gives
    // before + 1; the on-off state and the group information are still cached.
    const qsizetype before = requestCount();
    test::runTask(groups->getGroupLevelControl(QStringLiteral("g1")));
    test::runTask(groups->getGroupOnOff(QStringLiteral("g1")));
    test::runTask(groups->getGroupInformation(QStringLiteral("g1")));
    EXPECT_EQ(requestCount(), before + 1);
}

// A type of its own lets this suite have its own test body and its own selection of rows, while
// the fixture and the parameter type are inherited.
class CachingFailedWritesTest : public CachingWritesTest
{
};

// A write that failed may still have changed the controller (a batch part-way, an answer lost): the entries
// it touched are gone before its failure reaches the caller, so the next read asks.
TEST_P(CachingFailedWritesTest, DropsItsEntriesBeforeTheFailurePassesOn)
{
    buildCachingClients();
    fillFromController();
    // Everything has to be cached before the failure is injected; a read that still had to ask
    // would use up the injected status in place of the write.
    readsThatCostARequest();
    controller->injectStatus(500);

    const auto written = test::runTask(GetParam().write(*this));

    EXPECT_TRUE(written.threw());
    // Compared with the same set as for a successful write, so failing may drop neither fewer nor
    // more entries.
    EXPECT_EQ(readsThatCostARequest(), GetParam().dropped);
}

// Writes of each client, failing: they drop what they drop when they succeed. Only the light-parameter
// batch, which refills from its read-back when it succeeds, leaves its written states dropped instead.
std::vector<WriteCase> failedWriteCases()
{
    // These are names from the shared table. A name that matches no row is passed over without any
    // notice, so a row renamed there silently leaves this suite.
    const std::set<std::string> names { "add_group", "rename_group", "group_add_lights",
        "group_remove_lights", "rename_scene", "delete_light", "create_sensor_group", "delete_task_module" };
    std::vector<WriteCase> cases;
    std::ranges::copy_if(writeCases(), std::back_inserter(cases),
        [&names](const WriteCase& row) { return names.contains(row.name); });
    // The on state and the level are written, the colour is not, so only the first two stay
    // dropped. The shared table's row for this write expects an empty set because there the refill
    // succeeds.
    cases.push_back(WriteCase { "group_light_parameters",
        [](CachingClientsTest& t) {
            return ignoringResult(
                t.groups->updateLightParameters({ test::lightParameters(g1, true, 90, std::nullopt) }));
        },
        { "group g1 onoff", "group g1 level" } });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, CachingFailedWritesTest, ::testing::ValuesIn(failedWriteCases()),
    [](const auto& info) { return std::string(info.param.name); });

// The controller removed the first and the third light and refused the second: the next read shows that,
// not the three members from before.
TEST_F(CachingClientsTest, PartlyFailedRemovalShowsTheControllersMembers)
{
    const QString group = QStringLiteral("rest/devices/lights/groups/g1");
    auto information = *controller->resources().get(group);
    // The group starts with three members, and the read below puts them in the cache as the state
    // that must not be shown again.
    information["devices"] = dto::Json::parse(
        R"([{"id": "l1", "type": "light"}, {"id": "l2", "type": "light"}, {"id": "l3", "type": "light"}])");
    controller->resources().set(group, information);
    buildCachingClients();
    ASSERT_EQ(test::runTask(groups->getGroupInformation(QStringLiteral("g1"))).value->devices->size(), 3);
    // The injected reply stands in for the batch's real effect, so the store is set by hand to
    // what the controller holds afterwards: l2 alone.
    information["devices"] = dto::Json::parse(R"([{"id": "l2", "type": "light"}])");
    controller->resources().set(group, information);
    // One entry of the batch's answer; the status of each single deletion is in its errorCode.
    const auto answer = [](int status) {
        return dto::Json { { "action", "DELETE" }, { "url", "rest/devices/lights/groups/g1" },
            { "errorCode", status }, { "body", "" }, { "contentType", "application/json" } };
    };
    const dto::Json messages = dto::Json::array({ answer(200), answer(500), answer(200) });
    // The outer status is 200 although one deletion failed, so the client has to look into the
    // messages to notice it.
    controller->injectReply(
        { 200, QByteArray::fromStdString(dto::Json { { "messages", messages } }.dump()) });

    const auto removed = test::runTask(groups->removeDevicesFromGroup(
        QStringLiteral("g1"), { QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3") }));

    // One refusal among three makes the whole call fail, even though two of the lights are gone.
    EXPECT_TRUE(removed.threw());
    // This read has to reach the controller: the cached group still had l1, l2 and l3, while the
    // answer now holds l2 only.
    const auto read = test::runTask(groups->getGroupInformation(QStringLiteral("g1")));
    ASSERT_TRUE(read.value.has_value());
    ASSERT_EQ(read.value->devices->size(), 1);
    EXPECT_EQ(read.value->devices->front().id, QStringLiteral("l2"));
}

// The read-backs are keyed by the escaped paths sent; the refill finds them under the same keys.
TEST_F(CachingClientsTest, LightParameterUpdateRefillsAnIdThatNeedsEscaping)
{
    const QString id = QStringLiteral("g 1");
    // The controller stores the object under the escaped path, in which the space of "g 1" is
    // written as %20. The level starts at 100, so the 120 expected below can only come from the
    // write.
    controller->resources().set(QStringLiteral("rest/devices/lights/groups/g%201/levelcontrol"),
        { { "level", 100 }, { "maxLevel", 254 }, { "minLevel", 85 }, { "perceivedBrightness", 10 } });
    buildCachingClients();

    // Only the level is set, so it is the one state that is read back and refilled here.
    const auto written
        = test::runTask(groups->updateLightParameters({ test::lightParameters(id, std::nullopt, 120) }));
    ASSERT_FALSE(written.threw());
    const qsizetype afterWrite = requestCount();

    // Asked with the plain id. If the refill had stored the level under the escaped form, this
    // read would cost a request.
    EXPECT_EQ(test::runTask(groups->getGroupLevelControl(id)).value->level, 120);
    EXPECT_EQ(requestCount(), afterWrite);
}

// Sensors of the interface go once their reads have finished; lists and states go at once.
TEST_F(CachingClientsTest, InvalidatingAnInterfaceDropsItsDevices)
{
    buildCachingClients();
    fillFromController();

    devices->invalidateByDeviceInterfaceId(QStringLiteral("dali1"));
    // The call returns nothing to wait for, so the event loop is turned to let the delayed part,
    // the sensors, take place before anything is measured.
    test::spinEventLoop();

    // The light v1 and the sensor's technology information are absent from this set: they stay
    // cached, as do groups, scenes and task modules.
    EXPECT_EQ(readsThatCostARequest(),
        (std::set<std::string> { "light list", "light l1", "sensor list", "sensor s1", "sensor s1 motion",
            "switch list", "switch sw1", "dali devices" }));
}

TEST_F(CachingClientsTest, ReloadReadsTheGroupSubtreeOnce)
{
    // The clients are not filled first, so whatever is free after the reload must have come from
    // the reload.
    buildCachingClients();
    const auto reloaded = test::runTask(groups->reload());

    ASSERT_FALSE(reloaded.threw());
    EXPECT_EQ(lastRequest().path, QStringLiteral("rest/devices/lights/groups?showChildren"));
    const qsizetype afterReload = requestCount();
    EXPECT_EQ(test::runTask(groups->getGroupList()).value->groups.size(), 1);
    // The state of a single group is covered as well, not just the list, because the request asks
    // for the children too.
    test::runTask(groups->getGroupColorControl(QStringLiteral("g1")));
    EXPECT_EQ(requestCount(), afterReload);
}

// Unlike the group client's, the task-module reload forgets modules the controller no longer has.
TEST_F(CachingClientsTest, TaskModuleReloadForgetsDeletedModules)
{
    buildCachingClients();
    fillFromController();
    // The store keeps the module and the list that names it as separate objects, so tm2 has to be
    // taken out of both.
    controller->resources().remove(QStringLiteral("rest/devices/taskmodules/tm2"));
    auto list = *controller->resources().get(QStringLiteral("rest/devices/taskmodules"));
    // The index counts from zero, so this removes the second entry, tm2.
    list["modules"].erase(1);
    controller->resources().set(QStringLiteral("rest/devices/taskmodules"), list);

    EXPECT_FALSE(test::runTask(taskModules->reload()).threw());
    EXPECT_EQ(lastRequest().path, QStringLiteral("rest/devices/taskmodules?showChildren"));
    // Taken after the reload; the first two reads must leave the count as it is, and only the one
    // for tm2 may raise it.
    const qsizetype afterReload = requestCount();

    EXPECT_EQ(test::runTask(taskModules->getTaskModuleList()).value->modules.size(), 1);
    EXPECT_FALSE(test::runTask(taskModules->getTaskModule(QStringLiteral("tm1"))).threw());
    EXPECT_EQ(requestCount(), afterReload);
    // tm2 was cached by the fill. Its read now goes to the controller and fails there, which shows
    // that the reload removed the old entry instead of merging into the cache.
    EXPECT_TRUE(test::runTask(taskModules->getTaskModule(QStringLiteral("tm2"))).threw());
    EXPECT_EQ(requestCount(), afterReload + 1);
}

// After a fill a caller keeps the kind its "type" names; read singly again it is a switch caller.
TEST_F(CachingClientsTest, FilledCallerKeepsItsKindUntilReadAgain)
{
    buildCachingClients();
    auto configuration = dto::Json::parse(test::wholeConfiguration);
    // Changes only this parsed copy, not the controller's resources, so the fill and the later
    // single read start from different data.
    configuration["rest/devices/scenes/scenecallers/c1"]["type"] = "sensorcaller";
    scenes->fillWithShowChildren(configuration);

    const auto filled = test::runTask(scenes->getSceneCaller(QStringLiteral("c1")));
    EXPECT_TRUE(std::holds_alternative<dto::PlainSceneCaller>(*filled.value));
    // The client was filled from the text directly, so not even the configuration itself was
    // requested.
    EXPECT_EQ(requestCount(), 0);

    // Without this the next read would return the filled caller again and never reach the
    // controller.
    scenes->invalidateAll();
    const auto read = test::runTask(scenes->getSceneCaller(QStringLiteral("c1")));
    EXPECT_TRUE(std::holds_alternative<dto::SwitchCaller>(*read.value));
    EXPECT_EQ(requestCount(), 1);
}

// One client's failing fill keeps neither the others from being filled nor the caller from going on.
TEST(WholeConfiguration, FillsEveryClientWhateverOneOfThemThrows)
{
    struct Counting : infra::ICachableApi
    {
        mutable int fills = 0;
        bool throws = false;
        infra::CacheFill readShowChildren(const infra::ConfigurationEntries&) const override
        {
            return infra::CacheFill::read([this](infra::CacheFill& fill) {
                // The step is queued before the exception is thrown. It has to survive the
                // failure, which is why the count for the failing client is expected to be 1 and
                // not 0.
                fill.then([this] { ++fills; });
                if (throws)
                    throw dto::JsonTypeError("missing");
            });
        }
    };
    auto first = std::make_shared<Counting>();
    first->throws = true;
    auto second = std::make_shared<Counting>();

    // The throwing client is first in the list, so the second can be filled only if the failure is
    // contained within its own client.
    EXPECT_FALSE(test::runTask(
        infra::whole_configuration::fillCaches(dto::Json::parse(R"({"rest": {}})"), { first, second }))
                     .threw());
    EXPECT_EQ(first->fills, 1) << "what was read before the failure is stored";
    EXPECT_EQ(second->fills, 1);

    // Without an object under "rest" there is nothing to fill from: no storing step runs for
    // either client, and both counts stay at 1.
    for (const char* answer : { "{}", R"({"rest": []})", R"({"rest": null})" })
        test::runTask(infra::whole_configuration::fillCaches(dto::Json::parse(answer), { first, second }));
    EXPECT_EQ(first->fills, 1);
    EXPECT_EQ(second->fills, 1);
}

// The records are read off this thread; only storing them in the caches happens here.
TEST(WholeConfiguration, ReadsInWorkersAndStoresOnThisThread)
{
    // Records the thread of each phase. The pointers are compared only after the task has
    // finished, when both phases are over.
    struct Watching : infra::ICachableApi
    {
        mutable QThread* readIn = nullptr;
        mutable QThread* storedIn = nullptr;
        infra::CacheFill readShowChildren(const infra::ConfigurationEntries&) const override
        {
            // Runs during the reading phase; the step queued below belongs to the storing phase
            // and notes its thread separately.
            readIn = QThread::currentThread();
            return infra::CacheFill::read([this](infra::CacheFill& fill) {
                fill.then([this] { storedIn = QThread::currentThread(); });
            });
        }
    };
    auto client = std::make_shared<Watching>();

    EXPECT_FALSE(
        test::runTask(infra::whole_configuration::fillCaches(dto::Json::parse(R"({"rest": {}})"), { client }))
            .threw());
    // Needed besides the next check, because a null pointer would also differ from the current
    // thread and pass it.
    EXPECT_NE(client->readIn, nullptr);
    EXPECT_NE(client->readIn, QThread::currentThread());
    EXPECT_EQ(client->storedIn, QThread::currentThread());
}

// A large installation's fill is thousands of steps: they are stored in the clients' order, and the event
// loop gets its turns in between instead of after the last one.
TEST(WholeConfiguration, StoresInTheClientsOrderWithTurnsForTheEventLoopInBetween)
{
    // Each client queues one hook and three slow steps that append to a shared list, so the list
    // shows both the order and the progress of the storing.
    struct Slow : infra::ICachableApi
    {
        Slow(QString name, QStringList* stored)
            : name(std::move(name))
            , stored(stored)
        {
        }
        QString name;
        QStringList* stored;
        std::function<void()> atFirstStep = [] {};
        infra::CacheFill readShowChildren(const infra::ConfigurationEntries&) const override
        {
            return infra::CacheFill::read([this](infra::CacheFill& fill) {
                // Handed over while the fill is read, so the hook has to be set before fillCaches
                // is called; by default it does nothing.
                fill.then(atFirstStep);
                for (int step = 1; step <= 3; ++step) {
                    // Captures the number by value, since the loop is long over when the step
                    // runs.
                    fill.then([this, step] {
                        QElapsedTimer started;
                        started.start();
                        // Busy waiting uses up real time on the storing thread. Six such steps
                        // take at least 6 * 3 = 18 ms, enough for the storing to have to give way
                        // before the end.
                        while (started.elapsed() < 3) { }
                        stored->append(name + QString::number(step));
                    });
                }
            });
        }
    };
    QStringList stored;
    auto first = std::make_shared<Slow>(QStringLiteral("a"), &stored);
    auto second = std::make_shared<Slow>(QStringLiteral("b"), &stored);
    // Posted as the storing begins: it runs at the first turn the storing leaves the event loop.
    QStringList storedAtTheFirstTurn { QStringLiteral("never ran") };
    // The hook posts its call instead of copying at once, so the copy is made only when the event
    // loop gets a turn. What it holds then is what had been stored by that time.
    first->atFirstStep = [&] { foundation::postCall([&] { storedAtTheFirstTurn = stored; }); };

    EXPECT_FALSE(test::runTask(
        infra::whole_configuration::fillCaches(dto::Json::parse(R"({"rest": {}})"), { first, second }))
                     .threw());
    // Lets the posted call run even if the storing never gave way; the copy would then hold all
    // six steps and fail the check for a turn in between.
    test::spinEventLoop();

    const QStringList all { "a1", "a2", "a3", "b1", "b2", "b3" };
    // All steps of the first client come before any of the second, in the order in which they were
    // queued.
    EXPECT_EQ(stored, all);
    EXPECT_NE(storedAtTheFirstTurn, all);
    // The copy must be a beginning of the full order: with two steps stored it has to be a1, a2.
    // The initial "never ran" fails here, because one entry would have to be a1.
    EXPECT_EQ(storedAtTheFirstTurn, all.mid(0, storedAtTheFirstTurn.size()));
}

// The light and switch fills replace their maps; the sensor fill adds to what is cached.
TEST_F(CachingClientsTest, FillReplacesLightsButKeepsEarlierSensors)
{
    buildCachingClients();
    // The light and the sensor are set up alike, so that any difference after the fill comes from
    // how each map is filled.
    controller->resources().set(QStringLiteral("rest/devices/lights/l9"),
        { { "id", "l9" }, { "type", "light" }, { "url", "rest/devices/lights/l9" } });
    controller->resources().set(QStringLiteral("rest/devices/controls/sensors/s9"),
        { { "id", "s9" }, { "type", "identifiablemotionsensor" }, { "tags", dto::Json::array() } });
    // These single reads put both objects into the cache before the fill takes place.
    test::runTask(devices->getLightDetails(QStringLiteral("l9")));
    test::runTask(devices->getSensorDetails(QStringLiteral("s9")));

    fillFromController();
    const qsizetype afterFill = requestCount();

    EXPECT_FALSE(test::runTask(devices->getSensorDetails(QStringLiteral("s9"))).threw());
    // The sensor is still answered from the cache, so the fill did not clear what had been read
    // earlier.
    EXPECT_EQ(requestCount(), afterFill);
    EXPECT_FALSE(test::runTask(devices->getLightDetails(QStringLiteral("l9"))).threw());
    // The light was dropped when its map was replaced, so reading it costs exactly one request.
    EXPECT_EQ(requestCount(), afterFill + 1);
}

// A fill stops at the first missing object; what it stored before stays, what follows is untouched.
TEST(CachingClientFill, StopsAtTheFirstMissingObject)
{
    auto configuration = dto::Json::parse(test::wholeConfiguration);
    // Removes the scene's own object while the scene list goes on naming it, so the fill gets past
    // the list and stops at the scene.
    configuration.erase("rest/devices/scenes/s1");
    // Built without its dependencies, as this test is meant to be answered from the cache alone
    // and no request is to be made.
    auto plain = std::make_shared<infra::ScenesRestApi>(nullptr, nullptr);
    infra::CachedSceneRestApi scenes(plain);

    // Called directly, the fill passes its error on to the caller, whereas fillCaches goes on with
    // the other clients.
    EXPECT_THROW(scenes.fillWithShowChildren(configuration), dto::JsonTypeError);
    // The list was stored: answered without the (absent) caller.
    EXPECT_EQ(test::runTask(scenes.getSceneList()).value->scenes.size(), 1);
}

} // namespace
