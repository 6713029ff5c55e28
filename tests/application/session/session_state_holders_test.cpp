/*
 * Drives five session state holders from scripted input and compares everything they publish. A
 * StateLog writes each state as a line with the watched name in front, beginning with the state
 * held when watching starts, so a missing, repeated or misplaced state fails the comparison. Input
 * reaches the holders by a stream, an event bus, a registry, a monitor or loader tasks, and states
 * are delivered through the event loop. The tests therefore spin or wait before they read the log.
 */
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/quorvane_system/session/communication_busy_idle_cubit.h"
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "domain/quorvane_system/error_handling/session_information.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "foundation/async/time_source.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "support/light_management/state_log.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using domain::CommunicationError;
using domain::ErrorGroup;
using domain::ErrorLevel;
using domain::SessionError;
using test::light_management::StateLog;

// The session errors of a login as the test sends them.
class StandInConnectionAdapter : public domain::QuorvaneConnectionAdapter
{
public:
    QCoro::Task<std::shared_ptr<const domain::Quorvane>> connect(
        domain::QuorvaneAddress, domain::Username, domain::Password) override
    {
        // Without a co_ keyword this is no coroutine, so the exception leaves the call itself
        // instead of being kept in the returned task.
        throw std::logic_error("not used");
    }
    // The co_return makes this a coroutine that finishes at once, so a caller can await it without
    // any connection.
    QCoro::Task<> disconnect() override { co_return; }
    QCoro::Task<> reconnect() override { co_return; }
    foundation::Stream<SessionError> sessionErrorState() const override { return errors.stream(); }
    std::shared_ptr<const domain::Quorvane> connectedQuorvane() const override { return nullptr; }
    void updateHostname(QString) override { }
    void updatePassword(domain::Password) override { }

    // Public so that a test can push errors in at the source; sessionErrorState() hands out this
    // controller's stream.
    foundation::StreamController<SessionError> errors;
};

// Differs from crashed only in the communication error, at the same level and in the same group,
// so the log shows which of two critical errors got through.
const SessionError critical(
    ErrorLevel::critical, ErrorGroup::communication, CommunicationError::technicalError);
const SessionError crashed(ErrorLevel::critical, ErrorGroup::communication, CommunicationError::crashed);
const SessionError foreign(
    ErrorLevel::warning, ErrorGroup::communication, CommunicationError::foreignConfiguration);
const SessionError fine(ErrorLevel::none, ErrorGroup::communication, CommunicationError::none);

// Takes the error's own text, so the rows need not spell it out. The "health: " prefix has to
// match the name given to log.watch().
QString errorState(const SessionError& error)
{
    return QStringLiteral("health: SessionErrorState(error: %1)").arg(error.toString());
}
const QString fineState = QStringLiteral("health: SessionIsFineState()");

// One step of a row: a session error arrives, or the user closes the foreign-configuration hint.
struct Step
{
    // Empty stands for closing the hint, which is what the dismiss step holds.
    std::optional<SessionError> error;
};
const Step dismiss {};

// Steps and the full log they must produce. The states begin with the fine state that the holder
// has before the first step, so a row whose steps publish nothing still lists one line.
struct HealthRow
{
    // Becomes the suffix of the test's name, so it must be unique in the suite and use only
    // characters that GoogleTest accepts there.
    const char* name;
    std::vector<Step> steps;
    QStringList states;
};

class SessionHealthTest : public ::testing::TestWithParam<HealthRow>
{
};

// Plays one row step by step. The loop is spun after each step, so that the holder has dealt with
// one error before the next is sent and two errors can't merge into one change.
TEST_P(SessionHealthTest, publishesTheFirstErrorUntilTheSessionIsFineAgain)
{
    auto adapter = std::make_shared<StandInConnectionAdapter>();
    auto service = std::make_shared<domain::QuorvaneConnectionService>(adapter);
    // Comes before the first step, so that the service already follows the adapter's stream when
    // an error is added.
    service->setupSessionErrorStream();
    auto information = std::make_shared<domain::SessionInformation>();
    app::SessionHealthCubit health(information, service);
    StateLog log;
    log.watch(QStringLiteral("health"), health);
    for (const Step& step : GetParam().steps) {
        if (step.error)
            adapter->errors.add(*step.error);
        else
            health.dismissForeignConfigurationHint();
        // The error passes the adapter's stream and the session's channel first.
        test::spinEventLoop(5ms);
    }
    test::spinEventLoop(10ms);
    EXPECT_EQ(log.lines(), GetParam().states);
    // Closing comes after the first comparison, so the second one shows only what happens to an
    // error that arrives at a closed holder. In a row that ends in the fine state, an open holder
    // would publish this error as a new line.
    health.close();
    adapter->errors.add(critical);
    test::spinEventLoop(10ms);
    EXPECT_EQ(log.lines(), GetParam().states) << "published after close";
}

// The dismissal row shows the rules together: foreign is published, dismiss brings back the fine
// state, the second foreign adds nothing, and critical still gets through. Four steps thus give
// three new lines after the initial one.
INSTANTIATE_TEST_SUITE_P(Rows, SessionHealthTest,
    ::testing::Values(HealthRow { "aSecondCriticalErrorIsDropped", { { critical }, { crashed } },
                          { fineState, errorState(critical) } },
        HealthRow { "fineAgainLetsTheNextErrorThrough", { { critical }, { fine }, { crashed } },
            { fineState, errorState(critical), fineState, errorState(crashed) } },
        HealthRow { "fineWhileFineIsNotPublished", { { fine }, { fine } }, { fineState } },
        HealthRow { "aDismissedHintSilencesForeignWarningsOnly",
            { { foreign }, dismiss, { foreign }, { critical } },
            { fineState, errorState(foreign), fineState, errorState(critical) } },
        HealthRow { "aWarningWhileAnErrorStandsIsDropped", { { critical }, { foreign } },
            { fineState, errorState(critical) } }),
    [](const auto& info) { return std::string(info.param.name); });

// The record of the controller, changed by a host-name change on the bus.
class GetQuorvaneTest : public ::testing::Test
{
protected:
    using Record = std::shared_ptr<const domain::Quorvane>;

    // Runs after the members are built, so the holder exists before the record is registered and
    // can't have read it on construction. The registry takes a pointer to a non-const object,
    // hence the cast.
    GetQuorvaneTest()
    {
        registry.registerSingleton<domain::Quorvane>(std::const_pointer_cast<domain::Quorvane>(record));
        log.watch(QStringLiteral("quorvane"), holder);
    }
    // The log is declared after the holder and so destroyed before it. Closing here ends
    // publishing while the log still exists.
    ~GetQuorvaneTest() override { holder.close(); }

    const Record record = std::make_shared<const domain::Quorvane>(
        domain::Quorvane::Fields { domain::QuorvaneAddress(domain::IP(QStringLiteral("127.0.0.9"))),
            domain::Username(QStringLiteral("admin")), domain::Password(QStringLiteral("secret-1")) });
    // The registry and the bus have to be declared above the holder, because members are built in
    // this order and the holder is given both.
    foundation::ServiceLocator registry;
    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    app::GetQuorvaneCubit holder { registry, bus };
    StateLog log;
};

// Three events for the record give three states after the initial one. The events carry default
// data, so the record in the quorvaneAvailable state has to come from the registry.
TEST_F(GetQuorvaneTest, followsTheChangesOfTheRecordInOrderAndIgnoresOtherEntities)
{
    bus->fire(std::make_shared<const app::UpdateInProgress<Record>>(app::UpdateState<Record>::Data()));
    bus->fire(std::make_shared<const app::UpdateFinished<Record>>(app::UpdateState<Record>::Data()));
    // Placed between two record events: if a failure of another entity got through, its
    // insufficientRights error would show up before the technicalError line.
    bus->fire(
        std::make_shared<const app::UpdateFailure<domain::Group>>(domain::DomainError::insufficientRights));
    bus->fire(std::make_shared<const app::UpdateFailure<Record>>(domain::DomainError::technicalError));
    // Waits for at least four lines, not exactly four, so that a surplus state ends the wait and
    // is then reported by the comparison. The short spin afterwards gives a late extra state time
    // to arrive.
    ASSERT_TRUE(test::waitUntil([this] { return log.lines().size() >= 4; }));
    test::spinEventLoop(10ms);
    const QString initial = QStringLiteral(
        "quorvane: GetQuorvaneState(status: GetQuorvaneStatus.initial, quorvanes: null, error: null)");
    EXPECT_EQ(log.lines(),
        QStringList({ initial,
            QStringLiteral("quorvane: GetQuorvaneState(status: GetQuorvaneStatus.loadingQuorvane, quorvanes: "
                           "null, error: null)"),
            QStringLiteral(
                "quorvane: GetQuorvaneState(status: GetQuorvaneStatus.quorvaneAvailable, quorvanes: {")
                + domain::toText(*record) + QStringLiteral("}, error: null)"),
            QStringLiteral(
                "quorvane: GetQuorvaneState(status: GetQuorvaneStatus.error, quorvanes: null, error: ")
                + foundation::textOf(domain::DomainError::technicalError) + QStringLiteral(")") }));
    // Needed besides the comparison: the expected line is built with the same toText(), so both
    // sides would still match if that text contained the password.
    EXPECT_FALSE(log.lines().join(u'\n').contains(QStringLiteral("secret-1")));
}

struct InfoRow
{
    const char* name;
    // Empty means that the record gets no advertisement at all, and the state must then print null
    // for the serial number.
    std::optional<QString> serialNumber;
    // Holds a %1 where the test puts the firmware version's own text.
    QString expected;
};

class ConnectedQuorvaneInfoTest : public ::testing::TestWithParam<InfoRow>
{
};

// The first two calls must give one line between them, the reset brings the initial state back,
// and the call after it shows the facts again: four lines in all.
TEST_P(ConnectedQuorvaneInfoTest, showsTheFactsOnceUntilReset)
{
    const domain::FirmwareVersion firmware({ .major = 2, .minor = 4, .patch = 1 });
    foundation::ServiceLocator registry;
    domain::Quorvane::Fields fields { domain::QuorvaneAddress(domain::IP(QStringLiteral("10.1.2.3"))),
        domain::Username(QStringLiteral("admin")), domain::Password(QStringLiteral("secret-1")) };
    fields.firmwareVersion = firmware;
    if (GetParam().serialNumber)
        fields.advertisement = domain::QuorvaneAdvertisement({ .serialNumber = *GetParam().serialNumber });
    // Registered before the holder is asked for the facts, since the registry is its only way to
    // this record.
    registry.registerSingleton<domain::Quorvane>(std::make_shared<domain::Quorvane>(fields));
    app::ConnectedQuorvaneInfoCubit holder(registry);
    StateLog log;
    log.watch(QStringLiteral("info"), holder);
    holder.showConnectedQuorvaneInfo();
    holder.showConnectedQuorvaneInfo();
    // Lets the shown state be delivered before the reset, so the log gets both.
    test::spinEventLoop(10ms);
    holder.reset();
    holder.showConnectedQuorvaneInfo();
    test::spinEventLoop(10ms);
    const QString initial = QStringLiteral("info: ConnectedQuorvaneInfoState.initial()");
    const QString shown = GetParam().expected.arg(firmware.toString());
    EXPECT_EQ(log.lines(), QStringList({ initial, shown, initial, shown }));
}

INSTANTIATE_TEST_SUITE_P(Rows, ConnectedQuorvaneInfoTest,
    ::testing::Values(
        InfoRow { "superuser", QStringLiteral("a1b2c3"),
            QStringLiteral(
                "info: ConnectedQuorvaneInfoState.info(connectedAddress: 10.1.2.3, serialNumber: a1b2c3, "
                "firmwareVersion: %1)") },
        InfoRow { "withoutAdvertisement", std::nullopt,
            QStringLiteral(
                "info: ConnectedQuorvaneInfoState.info(connectedAddress: 10.1.2.3, serialNumber: null, "
                "firmwareVersion: %1)") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommunicationBusyIdleTest, followsTheMonitorsWritesAndAnswers)
{
    // Shortens the waits to a twentieth of their length for as long as it lives. Declared first,
    // it is destroyed last and covers the whole life of the monitor and the holder.
    const foundation::TimeSource::ScopedScale scale(0.05);
    auto monitor = std::make_shared<infra::CommunicationMonitor>();
    app::CommunicationBusyIdleCubit holder(monitor);
    StateLog log;
    log.watch(QStringLiteral("busy"), holder);
    for (int write = 0; write < 2; ++write) {
        monitor->registerWritingRequest();
        monitor->registerAnswer();
        // One write adds a busy and an idle line, so the log must have 3 lines after the first
        // round and 5 after the second. Waiting for idle keeps the two writes from sharing one
        // busy phase.
        ASSERT_TRUE(test::waitUntil([&log, write] { return log.lines().size() == 3 + 2 * write; }));
    }
    EXPECT_EQ(log.lines(),
        QStringList({ QStringLiteral("busy: CommunicationIdle()"),
            QStringLiteral("busy: CommunicationBusy()"), QStringLiteral("busy: CommunicationIdle()"),
            QStringLiteral("busy: CommunicationBusy()"), QStringLiteral("busy: CommunicationIdle()") }));
    holder.close();
    monitor->registerWritingRequest();
    test::spinEventLoop(10ms);
    EXPECT_EQ(log.lines().size(), 5) << "published after close";
}

// The preload's two steps as the test scripts them, writing what ran into one list.
class ScriptedConfigurationLoader : public domain::QuorvaneInitialConfigurationLoader
{
public:
    // Keeps a reference to the list, which therefore has to outlive the loader.
    ScriptedConfigurationLoader(QStringList& ran, bool fails)
        : m_ran(ran)
        , m_fails(fails)
    {
    }
    QCoro::Task<> loadConfiguration() override
    {
        // Noted before the failure, so a loader that fails still appears in the list.
        m_ran.append(QStringLiteral("configuration"));
        if (m_fails)
            throw std::runtime_error("whole configuration: 500");
        // Makes the function a coroutine even when it throws: the exception is kept in the task
        // and reaches whoever awaits it.
        co_return;
    }

private:
    QStringList& m_ran;
    bool m_fails;
};

// Makes a step that notes its name and then fails if told to. The captures live in the callable
// and not in the coroutine, so the callable must stay alive while its task runs.
domain::QuorvaneInitialRepoLoader::Step step(QStringList& ran, QString name, bool fails = false)
{
    return [&ran, name, fails]() -> QCoro::Task<> {
        ran.append(name);
        if (fails)
            throw std::runtime_error("reload failed");
        co_return;
    };
}

struct PreloadRow
{
    const char* name;
    bool configurationFails;
    bool buildingsFail;
    // The names in the order in which they must have run, up to and including a step that fails.
    QStringList ran;
};

class DataPreloadingTest : public ::testing::TestWithParam<PreloadRow>
{
};

// Whatever fails on the way, init() must end without an exception and the state must go from false
// to true exactly once.
TEST_P(DataPreloadingTest, alwaysOpensTheGate)
{
    QStringList ran;
    // The steps are given by position, so their order here has to follow that of Steps. Buildings
    // goes through inTurn(), so a failure inside such a wrapped step is covered as well.
    auto repositories
        = std::make_shared<domain::QuorvaneInitialRepoLoader>(domain::QuorvaneInitialRepoLoader::Steps {
            step(ran, QStringLiteral("location")), step(ran, QStringLiteral("device types")),
            domain::QuorvaneInitialRepoLoader::inTurn(
                step(ran, QStringLiteral("buildings"), GetParam().buildingsFail)),
            step(ran, QStringLiteral("logical devices")), step(ran, QStringLiteral("groups")),
            step(ran, QStringLiteral("schedules")), step(ran, QStringLiteral("physical devices")) });
    app::DataPreloadingCubit holder(
        std::make_shared<ScriptedConfigurationLoader>(ran, GetParam().configurationFails), repositories);
    StateLog log;
    log.watch(QStringLiteral("preloaded"), holder);
    // Runs the task to its end and reports an exception in the outcome instead of throwing it into
    // the test.
    const auto outcome = test::runTask(holder.init());
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.threw());
    test::spinEventLoop(10ms);
    EXPECT_EQ(
        log.lines(), QStringList({ QStringLiteral("preloaded: false"), QStringLiteral("preloaded: true") }));
    EXPECT_EQ(ran, GetParam().ran);
}

// A failed configuration changes nothing in the list: the same eight names run. A failed buildings
// step ends it after four names, so the four steps that follow buildings never start.
INSTANTIATE_TEST_SUITE_P(Rows, DataPreloadingTest,
    ::testing::Values(
        PreloadRow { "everythingLoads", false, false,
            { QStringLiteral("configuration"), QStringLiteral("location"), QStringLiteral("device types"),
                QStringLiteral("buildings"), QStringLiteral("logical devices"), QStringLiteral("groups"),
                QStringLiteral("schedules"), QStringLiteral("physical devices") } },
        PreloadRow { "aFailedWholeConfigurationStillReloadsTheRepositories", true, false,
            { QStringLiteral("configuration"), QStringLiteral("location"), QStringLiteral("device types"),
                QStringLiteral("buildings"), QStringLiteral("logical devices"), QStringLiteral("groups"),
                QStringLiteral("schedules"), QStringLiteral("physical devices") } },
        PreloadRow { "aFailedReloadEndsTheLoadAndStillOpensTheGate", false, true,
            { QStringLiteral("configuration"), QStringLiteral("location"), QStringLiteral("device types"),
                QStringLiteral("buildings") } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
