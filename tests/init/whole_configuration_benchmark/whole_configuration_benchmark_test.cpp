#include "application/floor_plan/floor_plan_render_event.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"
#include "support/controller/controller_thread.h"
#include "support/controller/large_installation.h"
#include "support/controller/last_byte_watch.h"
#include "support/controller/system_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/heartbeat.h"
#include "support/initialized_registry.h"
#include "support/own_time_clock.h"
#include "support/request_summary.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <iostream>

namespace {

// Moments of the load, in ms on one clock.
struct Timeline
{
    QElapsedTimer clock;
    double answerArrived = -1;
    double cachesFilled = -1;
    double loaded = -1;
};

double msSince(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// What the dashboard's preload gate does after a login: the whole configuration into the caches, then
// the repositories in their order.
QCoro::Task<> preload(std::shared_ptr<domain::QuorvaneInitialConfigurationLoader> configuration,
    std::shared_ptr<domain::QuorvaneInitialRepoLoader> repositories, std::shared_ptr<Timeline> timeline)
{
    co_await configuration->loadConfiguration();
    timeline->cachesFilled = msSince(timeline->clock);
    co_await repositories->load();
    timeline->loaded = msSince(timeline->clock);
}

class WholeConfigurationBenchmark : public test::InitializedRegistry
{
protected:
    void SetUp() override
    {
        test::InitializedRegistry::SetUp();
        server.run([this] {
            server.controller = std::make_unique<test::SimulatedController>(
                test::TransportFixture::nextProcessLoopbackAddress());
            test::installSystemResources(*server.controller);
            test::installLargeInstallation(*server.controller);
            host = server.controller->host();
            port = server.controller->port();
        });
        registry.get<infra::CertificatePinStore>()->pin(host, test::TestCertificate::primary().fingerprint);
        registry.get<infra::IRestCaller>()->updateConnectionParameters(
            domain::QuorvaneAddress(domain::IP(host), port), domain::Password(QStringLiteral("pandoret")),
            domain::Username(QStringLiteral("administrator")));
        init::initLoggedInScope(registry);
    }

    void TearDown() override
    {
        EXPECT_FALSE(test::runTask(registry.dropScope(app::ScopeService::loggedInScopeName())).threw());
    }

    // "METHOD path" of each request the controller received after the whole-configuration request.
    QStringList requestsAfterTheAnswer()
    {
        QStringList after;
        server.run([this, &after] {
            bool seen = false;
            for (const test::SimulatedRequest& request : server.controller->requests()) {
                if (seen)
                    after.append(QString::fromLatin1(request.method) + u' ' + request.path);
                seen = seen || request.path.startsWith(QStringLiteral("rest?showChildren"));
            }
        });
        return after;
    }

    test::ControllerThread server;
    QString host;
    QString port;
};

qsizetype positionsOf(const domain::BuildingRepository& buildings)
{
    qsizetype positions = 0;
    for (const domain::Building& building : buildings.state()) {
        for (const domain::Room& room : building.rooms())
            positions += room.devicePositions().size();
    }
    return positions;
}

void print(const Timeline& timeline, const test::Heartbeat& heartbeat, const QStringList& requests)
{
    std::cout << "[ whole configuration ] answer to filled caches: "
              << timeline.cachesFilled - timeline.answerArrived
              << " ms; answer to completed repository load: " << timeline.loaded - timeline.answerArrived
              << " ms; longest UI-thread gap meanwhile: " << heartbeat.longestWallMs() << " ms ("
              << heartbeat.longestOwnMs() << " ms of the thread's own time)" << std::endl;
    std::cout << "[ whole configuration ] " << requests.size() << " requests after the answer:" << std::endl;
    for (const auto& [request, count] : test::summarised(requests))
        std::cout << "    " << count << " x " << request.toStdString() << std::endl;
}

// The last step of the load once more on its own: it drops the device client's caches and reads every sensor
// and push-button again, one after the other.
void printPhysicalDeviceReload(domain::PhysicalDeviceRepository& physicalDevices)
{
    QElapsedTimer clock;
    clock.start();
    const auto outcome = test::runTask(physicalDevices.reload(), std::chrono::seconds(60));
    ASSERT_TRUE(outcome.finished);
    ASSERT_FALSE(outcome.threw());
    std::cout << "[ whole configuration ] the physical devices' reload alone, run again after the load: "
              << msSince(clock) << " ms" << std::endl;
}

} // namespace

// A large installation served as one whole-configuration answer: prints how long the caches and the
// initial repository load take after the answer's last byte and the longest pause of the UI thread
// meanwhile. Not a timed test; it checks that everything arrived and that groups, scenes and their
// automation needed no read after the answer.
TEST_F(WholeConfigurationBenchmark, LargeInstallationLoadsFromOneAnswer)
{
    const test::LargeInstallationSize size;
    auto timeline = std::make_shared<Timeline>();
    test::Heartbeat heartbeat;
    const test::LastByteWatch lastByte([timeline, &heartbeat] {
        timeline->answerArrived = msSince(timeline->clock);
        heartbeat.reset();
    });
    timeline->clock.start();
    heartbeat.start();
    const auto outcome = test::runTask(preload(registry.get<domain::QuorvaneInitialConfigurationLoader>(),
                                           registry.get<domain::QuorvaneInitialRepoLoader>(), timeline),
        std::chrono::seconds(120));
    heartbeat.stop();
    ASSERT_TRUE(outcome.finished);
    ASSERT_FALSE(outcome.threw());
    ASSERT_GE(timeline->answerArrived, 0) << "the whole-configuration answer was not seen";

    const QStringList requests = requestsAfterTheAnswer();
    print(*timeline, heartbeat, requests);
    printPhysicalDeviceReload(*registry.get<domain::PhysicalDeviceRepository>());
    EXPECT_EQ(registry.get<domain::GroupRepository>()->state().size(), size.groups);
    EXPECT_EQ(registry.get<domain::LogicalDeviceRepository>()->state().size(),
        size.lights + size.sensorsAndPushButtons);
    EXPECT_EQ(positionsOf(*registry.get<domain::BuildingRepository>()), size.devicePositions);
    // Only reads; none of groups, scenes, callers, task modules or sensor groups. The devices are read again
    // by the physical devices' reload, the last step, which drops the device client's caches first.
    EXPECT_EQ(requests.filter(QRegularExpression(QStringLiteral("^GET "))).size(), requests.size());
    const QStringList automation = requests.filter(QRegularExpression(
        QStringLiteral("^\\S+ rest/devices/(lights/groups|scenes|taskmodules|controls/sensors/groups)")));
    EXPECT_TRUE(automation.isEmpty()) << automation.join(u'\n');
}

namespace {

void printMoment(const char* what, const QElapsedTimer& clock, const test::Heartbeat& heartbeat)
{
    std::cout << "[ large building ] " << what << ": " << msSince(clock)
              << " ms; longest UI-thread gap meanwhile: " << heartbeat.longestWallMs() << " ms ("
              << heartbeat.longestOwnMs() << " ms of the thread's own time)" << std::endl;
}

} // namespace

// After the login's load: a rename of the large building and a rectangle over a full floor of the group plan
// sheet, each with how long it took and the longest pause of the UI thread meanwhile. Not a timed test.
TEST_F(WholeConfigurationBenchmark, RenameAndAFloorWideRectangleOfTheLargeBuilding)
{
    ASSERT_FALSE(
        test::runTask(preload(registry.get<domain::QuorvaneInitialConfigurationLoader>(),
                          registry.get<domain::QuorvaneInitialRepoLoader>(), std::make_shared<Timeline>()),
            std::chrono::seconds(120))
            .threw());
    const auto buildings = registry.get<domain::BuildingRepository>();
    ASSERT_EQ(buildings->state().size(), 1U);
    const domain::Building building = *buildings->state().begin();
    test::Heartbeat heartbeat;
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    const auto renamed = test::runTask(
        buildings->handleUpdate(building.id(),
            [](const domain::Building& stored) {
                return stored.copyWith({ .name = domain::Name::withoutValidation(u"Renamed"_qs) });
            }),
        std::chrono::seconds(60));
    heartbeat.stop();
    ASSERT_TRUE(renamed.finished && !renamed.threw());
    EXPECT_EQ(buildings->state().begin()->name().text(), u"Renamed"_qs);
    printMoment("rename of the building", clock, heartbeat);

    const auto sheet = registry.getWith<app::FloorPlanDetailsSheetCubit>(
        *registry.get<domain::GroupRepository>()->state().begin());
    sheet->switchSelectionState(true);
    test::waitForPostedCalls();
    app::FloorPlanRenderEvent rectangle;
    for (const domain::Room& room : building.floors().constFirst().rooms()) {
        for (const domain::DevicePosition& position : room.devicePositions())
            rectangle.ids.insert(position.id());
    }
    heartbeat.start();
    clock.restart();
    rectangle.gesture = app::FloorPlanGesture::update;
    sheet->handleFloorPlanEvent(rectangle);
    rectangle.gesture = app::FloorPlanGesture::end;
    sheet->handleFloorPlanEvent(rectangle);
    ASSERT_TRUE(test::waitUntil(
        [&sheet] { return !sheet->state().selectedPhysicalLights.isEmpty(); }, std::chrono::seconds(60)));
    heartbeat.stop();
    EXPECT_EQ(sheet->state().selectedIds.size(), rectangle.ids.size());
    std::cout << "[ large building ] " << rectangle.ids.size() << " positions in the rectangle, "
              << sheet->state().selectedPhysicalLights.size() << " lights" << std::endl;
    printMoment("rectangle over a full floor of the group plan sheet", clock, heartbeat);
    sheet->close();
}
