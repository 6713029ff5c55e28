/*
 * Brings a test to a logged-in session against a simulated controller and helps it wait for and
 * read what follows. Setup fills the registry, starts and furnishes the controller, pins its
 * certificate and then logs in through the connection holder. Only after that does the log begin
 * to watch requests, so the login's own traffic stays out of it. Waiting runs on the thread's own
 * time rather than wall time.
 */
#include "support/light_management/logged_in_fixture.h"

#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "init/environment_config.h"
#include "support/controller/realistic_installation.h"
#include "support/controller/session_fixture.h"
#include "support/controller/system_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QTest>

namespace test::light_management {

namespace {

// The port the connection services address a controller at.
constexpr quint16 controllerPort = 8443;

} // namespace

LoggedInFixture::LoggedInFixture(double timeScale)
    : timeScale(timeScale)
{
}

// The event loop has to run here, while the registry and the controller still exist; members are
// destroyed only after this body.
LoggedInFixture::~LoggedInFixture()
{
    connection.reset();
    // Holders torn down answer their waiters in the next step.
    QTest::qWait(10);
}

void LoggedInFixture::SetUp()
{
    const auto filled = runTask(init::initGetIt(
        registry, init::RegisterSharedPreferencesModule(dir.filePath(QStringLiteral("prefs.ini")))));
    ASSERT_TRUE(filled.finished && !filled.threw());
    controller = std::make_unique<SimulatedController>(
        TransportFixture::nextProcessLoopbackAddress(), TestCertificate::primary(), controllerPort);
    installSystemResources(*controller);
    presentPersona(*controller, persona);
    installInstallation();
    // Must be the certificate the controller was created with above.
    registry.get<infra::CertificatePinStore>()->pin(
        controller->host(), TestCertificate::primary().fingerprint);

    bus = registry.get<foundation::EventBus>();
    connection = registry.get<app::QuorvaneConnectionCubit>();
    const auto login = runTask(connection->connectManually(
        controller->host(), QStringLiteral("administrator"), QStringLiteral("pandoret")));
    // A task that finishes without throwing is not yet a login, so the state is checked as well.
    ASSERT_TRUE(login.finished && !login.threw());
    ASSERT_TRUE(connection->state().is<app::QuorvaneConnectionState::Authorized>())
        << connection->state().toString().toStdString();
    log.watchRequests(*controller);
}

void LoggedInFixture::installInstallation()
{
    installRealisticInstallation(*controller);
    installRealisticGroupsAndScenes(*controller);
}

bool LoggedInFixture::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return waitUntilDeleting(condition, limit);
}

void LoggedInFixture::settle(std::chrono::milliseconds quiet)
{
    OwnTimeClock clock;
    clock.start();
    // No log has -1 lines, so at least one quiet period is waited for.
    qsizetype seen = -1;
    // Ends once a whole period adds no line: a log growing from 4 to 6 lines means another round.
    // A log that never rests is given up after 10 seconds, without an error.
    while (seen != log.lines().size() && clock.elapsedMs() < 10000) {
        seen = log.lines().size();
        waitOwnTime(quiet);
    }
}

QStringList LoggedInFixture::writes() const
{
    QStringList found;
    for (const QString& line : log.linesStartingWith(QStringLiteral("request: "))) {
        // Every method other than GET counts as a write.
        if (!line.startsWith(QStringLiteral("request: GET ")))
            found.append(line);
    }
    return found;
}

} // namespace test::light_management
