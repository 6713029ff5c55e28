/*
 * Drives the line and gateway-update holders of a logged-in session against a test controller and
 * compares what they emit, request and fire on the bus as lines of text. The helpers below turn
 * states into those lines. SetUp installs the controller's resources before it loads the first
 * list, then empties the log. Tests act, wait with settle or waitUntil because the effects arrive
 * asynchronously, and read the one shared log by prefix. Anything a test does to prepare itself
 * must therefore come before a log.take(), or its entries count as results.
 */
#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "device_session_fixture.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/group/group.h"
#include "foundation/async/manual_clock.h"
#include "support/controller/device_interface_state.h"
#include "support/controller/lost_answer.h"
#include "support/controller/system_resources.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using app::DeviceInterfaceStates;
using domain::DeviceInterface;
using test::Fault;
using test::runTask;

QString rowsOf(const DeviceInterfaceStates& rows)
{
    // The progress appears only while the scan is active, and the busy mark only while the row
    // updates, so an idle line is its bare id. A line scanning at 40 becomes "eth_hall_9001 scan
    // 40", and an empty list becomes an empty string.
    QStringList texts;
    for (const app::DeviceInterfaceState& row : rows) {
        const auto& scan = row.deviceInterface.scanInformation();
        texts.append(row.deviceInterface.id()
            + (scan.active ? QStringLiteral(" scan %1").arg(scan.progress) : QString())
            + (row.isUpdating ? QStringLiteral(" busy") : QString()));
    }
    return texts.join(QStringLiteral(", "));
}

// "used eth_hall_9001 scan 40, eth_office_9001 | available ethernet_0A1B2C3D4E5F_9002 busy"
QString interfaceRows(const app::GetDeviceInterfaceState& state)
{
    const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&state);
    // A state that is not loaded falls back to its general text form, so an unexpected failure
    // shows up readably in the comparison.
    if (!loaded)
        return foundation::textOf(state);
    return QStringLiteral("used ") + rowsOf(loaded->usedInterfaceStates) + QStringLiteral(" | available ")
        + rowsOf(loaded->availableInterfaceStates);
}

// "(true, GatewayFirmwareUpdateState.runningUpdate, 0.5)"
QString gatewayValues(const app::GatewayUpdateState& state)
{
    const auto* loaded = std::get_if<app::GatewayUpdateLoaded>(&state);
    if (!loaded)
        return foundation::textOf(state);
    // The three texts go into one arg call, which fills all places in a single pass; a percent
    // sign inside a value cannot be taken for a place marker.
    return QStringLiteral("(%1, %2, %3)")
        .arg(foundation::textOf(loaded->canStartUpdate), foundation::textOf(loaded->updateState),
            foundation::textOf(loaded->updateProgress));
}

template <typename T> QString summary(const std::shared_ptr<const app::UpdateState<T>>& state)
{
    return test::light_management::updateSummary<T>(state);
}

// The lines, their changes and the gateway update of a logged-in session.
class DeviceInterfaceSession : public test::light_management::DeviceSessionFixture
{
protected:
    // The persona has to be given at construction, because SetUp reads it to choose between
    // Ethernet gateways and serial lines.
    explicit DeviceInterfaceSession(
        double timeScale = 0.1, test::Persona persona = test::Persona::apexSuperuser())
        : DeviceSessionFixture(timeScale, std::move(persona))
    {
    }

    void SetUp() override
    {
        DeviceSessionFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the code below would go on with a session that was not set up.
        if (HasFatalFailure())
            return;
        // Resources and lines must be in place before loadDeviceInterfaces runs, since line()
        // later looks up ids in the list loaded here.
        test::installDeviceInterfaceResources(*controller);
        if (persona.hasEthernet)
            lines().presentApexGateways();
        else
            lines().presentSerialLines();
        interfaces = get<app::GetDeviceInterfaceCubit>();
        bloc = get<app::DeviceInterfaceManagementBloc>();
        log.watch(QStringLiteral("bloc"), *bloc, summary<DeviceInterface>);
        complete(interfaces->loadDeviceInterfaces());
        // Watching also logs the state a holder already has. The take() that follows drops that
        // entry together with the requests of the first load, so each test starts with an empty
        // log.
        log.watch(QStringLiteral("interfaces"), *interfaces, interfaceRows);
        log.take();
    }

    test::DeviceInterfaceState& lines() { return test::DeviceInterfaceState::of(*controller); }

    // Runs the call to its end and fails if it takes longer than thirty seconds or throws. The
    // assertion leaves only this helper, so the calling test continues after a failure. It does
    // not settle: effects that come after the call need a wait of their own.
    void complete(QCoro::Task<> call)
    {
        const auto outcome = runTask(std::move(call), std::chrono::seconds(30));
        ASSERT_TRUE(outcome.finished && !outcome.threw());
    }

    // Searches the used lines first, then the available ones, and returns a copy. The copy keeps
    // the scan information of this moment, however the list changes afterwards.
    DeviceInterface line(const char* id) const
    {
        const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&interfaces->state());
        if (loaded) {
            for (const DeviceInterfaceStates* rows :
                { &loaded->usedInterfaceStates, &loaded->availableInterfaceStates })
                for (const app::DeviceInterfaceState& row : *rows)
                    if (row.deviceInterface.id() == QLatin1String(id))
                        return row.deviceInterface;
        }
        ADD_FAILURE() << "no line " << id;
        // There is no line to return here, so the exception ends the test after the failure above
        // has named the id.
        throw std::logic_error("no such line");
    }

    // Logs the three events that ask readers to reload, as "bus: " lines. Only events fired after
    // this call are seen, so it has to precede the action under test.
    void watchReloadEvents()
    {
        log.watchBus<app::UpdateState<domain::Group>>(*bus, summary<domain::Group>);
        log.watchBus<app::UpdateState<domain::PhysicalDeviceValue>>(
            *bus, summary<domain::PhysicalDeviceValue>);
        log.watchBus<app::UpdateState<domain::LogicalDeviceValue>>(*bus, summary<domain::LogicalDeviceValue>);
    }

    // Reads without emptying the log, so several prefixes can be checked after one action. The
    // overload without an argument is something else: it gives the controller's line state.
    QStringList lines(const char* prefix) const { return log.linesStartingWith(QLatin1String(prefix)); }

    // Both holders are filled in SetUp. Tests must use these and not ask get() again, which would
    // give a fresh holder without the loaded list or the watcher.
    std::shared_ptr<app::GetDeviceInterfaceCubit> interfaces;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> bloc;
};

// The line shows each progress the controller serves; at the end every reader is asked to reload.
TEST_F(DeviceInterfaceSession, APartialScanShowsItsProgressAndThenEveryReaderReloads)
{
    // This holder is never told to load. Its "logical: " entries at the end show that the bus
    // event alone makes a reader reload.
    const auto logical = get<app::GetLogicalDevicesCubit>();
    watchReloadEvents();
    log.watch(QStringLiteral("logical"), *logical, [](const app::GetLogicalDevicesState& state) {
        return QString::fromLatin1(
            std::holds_alternative<app::GetLogicalDevicesLoaded>(state) ? "loaded" : "other");
    });
    log.take();

    bloc->add(app::StartScan { line("eth_hall_9001"), domain::InterfaceScanType::partial });
    settle(std::chrono::milliseconds(800));

    // The finished change carries the line as it stood at the start of the scan, active at
    // progress 0. The later 40 arrives only through the list holder.
    const auto* scanning = app::asUpdateFinished(bloc->state());
    ASSERT_TRUE(scanning && scanning->updatedData().size() == 1);
    const domain::InterfaceScanInformation scan = scanning->updatedData().begin()->scanInformation();
    EXPECT_TRUE(scan.active);
    EXPECT_EQ(scan.progress, 0);
    // Reads are left out, so the comparison covers the one write and the visible effects, in their
    // exact order.
    QStringList seen;
    for (const QString& entry : log.lines()) {
        if (!entry.startsWith(QStringLiteral("request: GET")))
            seen.append(entry);
    }
    EXPECT_EQ(seen,
        QStringList(
            { R"(request: PUT rest/mods/dali/interfaces/eth_hall_9001/busscan {"active":true,"mode":"PartialScan"})",
                "bloc: UpdateFinished<DeviceInterface> eth_hall_9001",
                "interfaces: used eth_hall_9001 scan 40, eth_office_9001 | available "
                "ethernet_0A1B2C3D4E5F_9002",
                "interfaces: used eth_hall_9001, eth_office_9001 | available ethernet_0A1B2C3D4E5F_9002",
                "bus: UpdateFinished<Group> all", "bus: UpdateFinished<PhysicalDevice> all",
                "bus: UpdateFinished<LogicalDevice> all", "logical: other", "logical: loaded" }));
}

// Closing the list stops following its scans: no reader is asked to reload.
TEST_F(DeviceInterfaceSession, ClosingTheListEndsItsScanFollowingsWithoutReloads)
{
    watchReloadEvents();
    bloc->add(app::StartScan { line("eth_hall_9001"), domain::InterfaceScanType::partial });
    // Closing must hit a following that is under way, so the test first waits until the scanning
    // row has appeared.
    ASSERT_TRUE(waitUntil([this] { return !lines("interfaces: used eth_hall_9001 scan").isEmpty(); }));

    interfaces->close();
    settle(std::chrono::milliseconds(800));

    EXPECT_EQ(lines("bus: "), QStringList());
    // The one entry is the scanning row awaited above: after the close, not even the end of the
    // scan is emitted.
    EXPECT_EQ(lines("interfaces: ").size(), 1);
}

// Following the shown line's search in detail asks every reader to reload at its end only where the line
// searched: when it was followed, or since (a search another client started). An idle line found nothing.
TEST_F(DeviceInterfaceSession, AFollowedLineAsksForReloadsOnlyWhereItSearched)
{
    // The rows run one after the other in the same session, so the second starts from whatever the
    // first left behind.
    const struct
    {
        const char* name;
        bool startedElsewhere;
        QStringList reloads;
    } rows[] = {
        { "idle line", false, {} },
        { "search started by another client", true,
            { "bus: UpdateFinished<Group> all", "bus: UpdateFinished<PhysicalDevice> all",
                "bus: UpdateFinished<LogicalDevice> all" } },
    };
    watchReloadEvents();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The line is read before any search starts, so it is idle in both rows. In the second row
        // the following can learn of the search only from the controller, not from the value it is
        // given.
        const DeviceInterface hall = line("eth_hall_9001");
        ASSERT_FALSE(hall.scanInformation().active);
        if (row.startedElsewhere)
            complete(
                get<domain::DeviceInterfaceAdapter>()->startScan(hall, domain::InterfaceScanType::partial));
        // Drops the request of the start made through the adapter, so what remains belongs to the
        // following.
        log.take();

        complete(interfaces->checkDetailedScanProgress(hall));
        settle(std::chrono::milliseconds(300));

        EXPECT_EQ(lines("bus: "), row.reloads);
    }
}

// Both scans reach the controller and the bus, though the second ends in the same state as the first.
TEST_F(DeviceInterfaceSession, TwoFullScansInARowBothReachTheBus)
{
    log.watchBus<app::UpdateState<DeviceInterface>>(*bus, summary<DeviceInterface>);
    // The same value serves both scans; it is not read again in between.
    const DeviceInterface hall = line("eth_hall_9001");

    for (int scan = 0; scan < 2; ++scan) {
        bloc->add(app::StartScan { hall, domain::InterfaceScanType::full });
        // The wait lets the first scan come to its end before the second is asked for.
        settle(std::chrono::milliseconds(800));
    }

    EXPECT_EQ(lines("bus: "),
        QStringList(
            { "bus: UpdateFinished<DeviceInterface> all", "bus: UpdateFinished<DeviceInterface> all" }));
    // This constructor repeats one text, so the list holds two equal requests.
    EXPECT_EQ(lines("request: PUT"),
        QStringList(2,
            R"(request: PUT rest/mods/dali/interfaces/eth_hall_9001/busscan {"active":true,"mode":"FullScan"})"));
}

// The gateway's row turns busy and the controller is asked to use it; an answer lost before or after the
// controller took the gateway into use fails and clears the mark, and the lists show what the controller
// holds; while the gateway is still offered, the next try puts it into use with nothing busy.
class GatewayIntoUse : public DeviceInterfaceSession, public ::testing::WithParamInterface<Fault>
{
};

TEST_P(GatewayIntoUse, ALostAnswerFailsAndTheListsShowWhatTheControllerHolds)
{
    // The fault decides the expected error: technicalError when the controller had already made
    // the change, unknown otherwise.
    const bool applied = GetParam() == Fault::appliedAnswerLost;
    // Once in use, the gateway has another id: ethernet_0A1B2C3D4E5F_9002 becomes
    // eth_0a1b2c3d4e5f_9002 and stands between hall and office. Nothing follows "available ",
    // since it was the only line on offer.
    const QString used = QStringLiteral(
        "interfaces: used eth_hall_9001, eth_0a1b2c3d4e5f_9002, eth_office_9001 | available ");
    struct Try
    {
        const char* name;
        std::optional<Fault> fault;
        QString ending;
        QString list;
    };
    std::vector<Try> tries { { "answer lost", GetParam(),
        QStringLiteral("bloc: UpdateFailure<DeviceInterface> DomainError.")
            + (applied ? QStringLiteral("technicalError") : QStringLiteral("unknown")),
        applied
            ? used
            : QStringLiteral(
                "interfaces: used eth_hall_9001, eth_office_9001 | available ethernet_0A1B2C3D4E5F_9002") } };
    // With appliedAnswerLost the gateway is already in use and the loop runs once. For another
    // fault it is still offered, and a second round without a fault follows.
    if (!applied)
        tries.push_back(
            { "answered", std::nullopt, QStringLiteral("bloc: UpdateFinished<DeviceInterface> all"), used });
    // Read once before the loop, so both rounds send the same offered gateway.
    const DeviceInterface lane = line("ethernet_0A1B2C3D4E5F_9002");
    for (const auto& attempt : tries) {
        SCOPED_TRACE(attempt.name);
        if (attempt.fault)
            controller->failFirst("POST", QStringLiteral("rest/mods/dali/ethernet"), *attempt.fault);
        log.take();

        bloc->add(app::MarkAsInUse { { lane }, true });
        settle(std::chrono::milliseconds(500));

        EXPECT_EQ(lines("bloc: "),
            QStringList(
                { "bloc: UpdateInProgress<DeviceInterface> ethernet_0A1B2C3D4E5F_9002", attempt.ending }));
        // Exactly one POST is expected in each round: a lost answer does not make the session send
        // the write again. The address and port in the body match those in the row's id.
        EXPECT_EQ(lines("request: POST"),
            QStringList(
                { R"(request: POST rest/mods/dali/ethernet {"ethernetDevicesToUse":[{"macAddress":"0A:1B:2C:3D:4E:5F","port":9002}]})" }));
        // value(0) gives an empty string if nothing was logged, so a missing row is reported as a
        // difference.
        EXPECT_EQ(lines("interfaces: ").value(0),
            "interfaces: used eth_hall_9001, eth_office_9001 | available ethernet_0A1B2C3D4E5F_9002 busy");
        EXPECT_EQ(lines("interfaces: ").constLast(), attempt.list);
    }
}

INSTANTIATE_TEST_SUITE_P(LostAnswer, GatewayIntoUse, test::lostAnswers(), test::lostAnswerName);

} // namespace

namespace {

// Adds the gateway-update holder to the session. It is fetched after the base SetUp, when the
// controller already has its gateways, and its initial state is dropped from the log.
class GatewayUpdateTest : public DeviceInterfaceSession
{
protected:
    void SetUp() override
    {
        DeviceInterfaceSession::SetUp();
        if (HasFatalFailure())
            return;
        gateway = get<app::GatewayUpdateCubit>();
        log.watch(QStringLiteral("gateway"), *gateway, gatewayValues);
        log.take();
    }

    std::shared_ptr<app::GatewayUpdateCubit> gateway;
};

// (canStartUpdate, updateState, updateProgress) as the update of two gateways goes on: the hall gateway
// back first, then both.
TEST_F(GatewayUpdateTest, FollowsTheUpdateOfBothGatewaysToItsEnd)
{
    complete(gateway->load());
    complete(gateway->startUpdate());
    settle(std::chrono::milliseconds(800));

    // The progress is the share of gateways that are back: one of two gives 0.5, both give 1.0.
    // The first running state still has canStartUpdate true; it turns false in a separate state
    // and returns to true only after the end has been shown.
    EXPECT_EQ(lines("gateway: "),
        QStringList({ "gateway: (true, GatewayFirmwareUpdateState.updateAvailable, 0.0)",
            "gateway: (true, GatewayFirmwareUpdateState.runningUpdate, 0.0)",
            "gateway: (false, GatewayFirmwareUpdateState.runningUpdate, 0.0)",
            "gateway: (false, GatewayFirmwareUpdateState.runningUpdate, 0.5)",
            "gateway: (false, GatewayFirmwareUpdateState.noUpdateAvailable, 1.0)",
            "gateway: (true, GatewayFirmwareUpdateState.noUpdateAvailable, 1.0)" }));
}

// A refused start leaves the adapter idle: the previous availability shows again and the update can be
// started once more.
TEST_F(GatewayUpdateTest, AFailedStartShowsThePreviousAvailabilityAgain)
{
    complete(gateway->load());
    settle();
    // The path is a pattern, so its question mark is escaped. The status 500 is what appears below
    // as technicalError.
    controller->failFirst("POST", QStringLiteral("rest/mods/dali/ethernet/update\\?update"), 500);
    // Drops the availability shown by the load, so the same line at the end can only come from the
    // failed start.
    log.take();

    complete(gateway->startUpdate());
    settle();

    EXPECT_EQ(lines("gateway: "),
        QStringList({ "gateway: (true, GatewayFirmwareUpdateState.runningUpdate, 0.0)",
            "gateway: (false, GatewayFirmwareUpdateState.runningUpdate, 0.0)",
            "gateway: GatewayUpdateState.failure(error: DomainError.technicalError)",
            "gateway: (true, GatewayFirmwareUpdateState.updateAvailable, 0.0)" }));
}

// While an update is followed, a load keeps it running.
TEST_F(GatewayUpdateTest, ALoadDuringTheUpdateKeepsItRunning)
{
    complete(gateway->startUpdate());
    complete(gateway->load());

    // std::get throws if the state is not a loaded one, so a failure state also fails the test.
    EXPECT_EQ(std::get<app::GatewayUpdateLoaded>(gateway->state()).updateState,
        app::GatewayFirmwareUpdateState::runningUpdate);
}

// An update whose gateways never come back, on a clock the test moves.
class GatewayDeadlineTest : public GatewayUpdateTest
{
protected:
    // The registered clock is removed before the manual one takes its place, and this happens
    // after the base installation so that the base cannot put its own back.
    void installInstallation() override
    {
        GatewayUpdateTest::installInstallation();
        registry.unregister<foundation::Clock>();
        registry.registerSingleton<foundation::Clock>(clock);
    }

    // Created together with the fixture object, so it exists when installInstallation registers
    // it. The fixed start time keeps runs repeatable.
    const std::shared_ptr<foundation::ManualClock> clock
        = std::make_shared<foundation::ManualClock>(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
};

// Twenty minutes after the start the adapter gives up following: the update ends failed with the
// technical error, and the update is offered again as before the start.
TEST_F(GatewayDeadlineTest, AnUpdatePastItsDeadlineEndsFailed)
{
    using Json = test::DeviceInterfaceState::Json;
    const auto offline
        = Json::array({ test::DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", false),
            test::DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", false) });
    const auto before = Json::array({ test::DeviceInterfaceState::gateway("Gateway hall", "192.0.2.21", true),
        test::DeviceInterfaceState::gateway("Gateway office", "192.0.2.22", true) });
    // The script ends with both gateways offline and has no step in which they return, so only the
    // deadline can end this update.
    lines().scriptGatewayUpdate({ before, offline });
    complete(gateway->load());
    complete(gateway->startUpdate());
    settle();
    log.take();

    // One minute beyond the twenty. The start's own states were settled and dropped just before,
    // so the entries compared below all follow this jump.
    clock->advance(std::chrono::minutes(21));
    const QString failed
        = QStringLiteral("gateway: GatewayUpdateState.failure(error: DomainError.technicalError)");
    // Moving the clock does not emit the failure at once, so the test waits for it and then
    // settles to let the restored availability follow.
    ASSERT_TRUE(waitUntil([this, &failed] { return log.lines().contains(failed); }));
    settle();
    EXPECT_EQ(lines("gateway: "),
        QStringList(
            { failed, QStringLiteral("gateway: (true, GatewayFirmwareUpdateState.updateAvailable, 0.0)") }));
}

// The same session under another persona, which must reach the base constructor because the base
// SetUp picks the lines by it.
class SerialGatewayUpdateTest : public DeviceInterfaceSession
{
protected:
    SerialGatewayUpdateTest()
        : DeviceInterfaceSession(0.1, test::Persona::wifiSuperuser())
    {
    }
};

TEST_F(SerialGatewayUpdateTest, ALoadWithoutApexSendsNothing)
{
    // This holder is not watched, so its state is read directly. The empty log shows that the load
    // sent no request.
    const auto gateway = get<app::GatewayUpdateCubit>();

    complete(gateway->load());
    settle();

    EXPECT_EQ(log.lines(), QStringList());
    EXPECT_EQ(gateway->state(),
        app::GatewayUpdateState(
            app::GatewayUpdateLoaded { true, app::GatewayFirmwareUpdateState::noUpdateAvailable, 0 }));
}

} // namespace
