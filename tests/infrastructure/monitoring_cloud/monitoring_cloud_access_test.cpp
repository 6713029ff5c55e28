/*
 * Runs the monitoring cloud adapter against simulators of the controller, the account portal and
 * the monitoring cloud, and checks both the resulting state and the requests that led to it.
 * Activation reads the controller's cloud record, contacts the cloud with "GET /" and, for an
 * unregistered controller, exchanges the account token, registers the serial number and writes the
 * credentials to the controller. The simulators keep request logs, which the fixture's helpers
 * turn into comparable lists. A test has to fill the token storage, by login or directly, before
 * an activation that is meant to get as far as the exchange.
 */
#include "infrastructure/monitoring_cloud/monitoring_state_factory.h"
#include "infrastructure/monitoring_cloud/rest_monitoring_cloud_access_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "support/cloud/cloud_account.h"
#include "support/cloud/monitoring_cloud_simulator.h"
#include "support/cloud/suite_log.h"
#include "support/controller/cloud_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using domain::MonitoringState;
using test::CloudPersona;
using test::runTask;
using test::valueOf;
using test::cloud::CloudAccount;
using test::cloud::MonitoringCloudSimulator;

const QString serialNumber = QStringLiteral("a1b2c3d4e5f6");
// The expected registration body spells this name out in a raw string, so a change here has to be
// made there as well.
const QString controllerName = QStringLiteral("quorvane-0815");

// The monitoring cloud of the test's own beside the cloud account's portal, and a logged-in controller.
class MonitoringCloudAccessTest : public test::TransportFixture
{
protected:
    // The simulator accepts an account token only if the account's portal issued it. The lambda
    // asks the portal at the time of the request, so tokens issued after construction count too.
    MonitoringCloudAccessTest()
        : monitoring([this](const QString& token) { return account.portal.issuedAccessToken(token); })
    {
        // Has to happen before adapter() is called, because the adapter is given the settings when
        // it is built.
        account.settings.monitoringCloudHost = monitoring.hostName();
        logIn();
    }

    // The adapter as the application builds it: with an OAuth2 client of its own.
    std::shared_ptr<infra::RestMonitoringCloudAccessAdapter> adapter()
    {
        // Each call builds a new adapter, caller and token handler. Two adapters of one test still
        // meet in account.storage, which is how a login made through another caller reaches them.
        return std::make_shared<infra::RestMonitoringCloudAccessAdapter>(account.newCaller(), caller,
            std::make_shared<infra::TokenHandler>(account.storage), account.settings);
    }

    // "METHOD path" of the requests the monitoring cloud received.
    QStringList cloudRequests() const
    {
        // Lists the requests in the order of the log, so comparing with a whole list also proves
        // that nothing else was sent.
        QStringList seen;
        for (const auto& request : monitoring.server().requests())
            seen.append(QString::fromUtf8(request.method) + u' ' + request.path);
        return seen;
    }

    // The bodies of the writes of the controller's cloud record.
    QList<QByteArray> controllerWrites() const
    {
        QList<QByteArray> bodies;
        for (const auto& request : controller->requests()) {
            // The path must match exactly and the method must be PUT, so reads of the same record,
            // such as those with a query, are not counted as writes.
            if (request.method == "PUT" && request.path == u"rest/system/cloud")
                bodies.append(request.body);
        }
        return bodies;
    }

    // Declared before the simulator because the simulator's token check reads it. Members are
    // destroyed in reverse order, so the account outlives the lambda that uses it.
    CloudAccount account;
    MonitoringCloudSimulator monitoring;
};

// One controller cloud record, reduced to the three values that decide the state, with the state
// expected from them.
struct FactoryCase
{
    const char* name;
    QString address;
    QString mode;
    bool authActive;
    MonitoringState expected;
};

TEST(MonitoringStateFactory, ReadsTheStateFromTheControllersCloudRecord)
{
    const QString host = QStringLiteral("monitoring.example:8443");
    const std::vector<FactoryCase> cases {
        { "not registered", "127.0.0.1", "NoSupportedMode", false, MonitoringState::quorvaneNotRegistered },
        { "registered, pushing", host, "Manual", true, MonitoringState::monitoringActive },
        { "registered, not pushing", host, "Manual", false, MonitoringState::monitoringInactive },
        { "address and mode only contain them", "tls://" + host + "/x", "ManualMode", true,
            MonitoringState::monitoringActive },
        { "the cloud with another mode", host, "Auto", true, MonitoringState::error },
        { "loopback in another mode", "127.0.0.1", "Manual", false, MonitoringState::error },
        { "another cloud", "cloud.elsewhere.example", "Manual", true, MonitoringState::error },
    };
    // The factory learns the expected host here, so one instance can judge all rows.
    const infra::MonitoringStateFactory factory(host);
    for (const FactoryCase& row : cases) {
        // The expectation does not stop the loop, so the trace is what tells which row failed.
        SCOPED_TRACE(row.name);
        dto::cloud::ConnectivityResponse response;
        response.networkSettings.address = row.address;
        response.networkSettings.mode = row.mode;
        response.networkSettings.auth.active = row.authActive;
        EXPECT_EQ(factory.fromConnectivityResponse(response), row.expected);
    }
}

TEST_F(MonitoringCloudAccessTest, UnregisteredControllerIsRegisteredAndHandedItsCloudCredentials)
{
    // Kept in a variable, unlike in the other tests, because the same client is used again at the
    // end to ping the portal after the adapter has worked with the stored tokens.
    const auto portalCaller = account.newCaller();
    account.logIn(*portalCaller);
    test::installCloudResources(*controller, CloudPersona::unregistered());

    EXPECT_EQ(valueOf(adapter()->activateMonitoring(controllerName, serialNumber)),
        MonitoringState::monitoringActive);

    // The order matters twice: the registration needs the token from the exchange, and the indexes
    // 1 and 2 below pick these two requests out of the log.
    EXPECT_EQ(cloudRequests(),
        QStringList({ "GET /", "GET " + MonitoringCloudSimulator::exchangePath(),
            "POST /api/ombrix-cloud-business-service/quorvane/" + serialNumber + "/register" }));
    const auto& exchange = monitoring.server().requests()[1];
    // The exchange carries the account's token, while the registration after it carries the token
    // the exchange returned.
    EXPECT_EQ(exchange.header("authorization"), "Bearer " + account.storedTokens()->accessToken.toUtf8());
    const auto& registration = monitoring.server().requests()[2];
    EXPECT_EQ(registration.body, R"({"name":"quorvane-0815"})");
    EXPECT_EQ(registration.header("content-type"), "application/json");
    // Cuts off "Bearer ", six letters and a space, which leaves the bare token.
    const QString exchanged = QString::fromUtf8(registration.header("authorization").mid(7));
    EXPECT_TRUE(monitoring.issuedToken(exchanged));
    EXPECT_EQ(account.storedEntry(QStringLiteral("MonitoringCloudToken")), exchanged);

    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(controllerWrites().size(), 1);
    // The text is compared byte for byte, so the order of the keys counts. %1 is the cloud's host,
    // %2 the password the simulator holds for this serial number and %3 the serial number itself,
    // used as the user. The three-argument arg() replaces them in one pass, so a "%" inside a
    // value is not replaced again.
    EXPECT_EQ(controllerWrites().front(),
        QStringLiteral(
            R"({"networkSettings":{"address":"%1","auth":{"active":true,"password":"%2","user":"%3"},)"
            R"("mode":"Manual","port":8883,"protocol":"Tls"},"pushMode":{"active":true,)"
            R"("compressionLevel":0,"interval":{"value":120},"differenceMode":false}})")
            .arg(monitoring.hostName(), monitoring.passwordOf(serialNumber), serialNumber)
            .toUtf8());
    // A new adapter is asked, so the active state cannot come from a member of the one that did
    // the registration.
    EXPECT_EQ(valueOf(adapter()->getCurrentMonitoringState()), MonitoringState::monitoringActive);

    // The portal's client still holds the account's tokens.
    infra::RestOmbrixSoloApi portal(portalCaller, account.settings);
    EXPECT_TRUE(valueOf(portal.pingOmSoloPortal()));
}

// One controller persona and what activating or deactivating monitoring makes of it.
struct PersonaCase
{
    const char* name;
    // A function instead of a value, because the loop supplies the simulator's host name. Personas
    // that do not depend on the host are wrapped in a lambda that ignores it.
    std::function<CloudPersona(const QString& cloudHost)> persona;
    bool activate;
    MonitoringState expected;
    // The bodies written to the controller during this row alone, in order; empty when the adapter
    // must refuse without writing.
    QList<QByteArray> writes;
    QStringList cloudRequests;
};

TEST_F(MonitoringCloudAccessTest, EachControllerStateGetsItsOwnAnswer)
{
    // Switching an already registered controller sends only the active flag, not the whole record
    // with address and credentials that a registration writes.
    const QByteArray on = R"({"networkSettings":{"auth":{"active":true}}})";
    const QByteArray off = R"({"networkSettings":{"auth":{"active":false}}})";
    // Activation rows expect "GET /" even where they end in an error, while deactivation rows
    // expect no request to the cloud at all. A state that does not fit the action gives an error
    // and no write.
    const std::vector<PersonaCase> cases {
        { "inactive is switched on again", CloudPersona::inactive, true, MonitoringState::monitoringActive,
            { on }, { "GET /" } },
        { "active cannot be activated", CloudPersona::active, true, MonitoringState::error, {}, { "GET /" } },
        { "another cloud cannot be activated", [](const QString&) { return CloudPersona::foreign(); }, true,
            MonitoringState::error, {}, { "GET /" } },
        { "refused reactivation",
            [](const QString& host) {
                auto persona = CloudPersona::inactive(host);
                // The refused write still reaches the log, so the row expects one `on` body
                // together with the error.
                persona.putStatus = 500;
                return persona;
            },
            true, MonitoringState::error, { on }, { "GET /" } },
        { "active is switched off", CloudPersona::active, false, MonitoringState::monitoringInactive, { off },
            {} },
        { "refused deactivation leaves it pushing",
            [](const QString& host) {
                auto persona = CloudPersona::active(host);
                // A refused switch-off is not reported as an error: the expected state is
                // monitoringActive, because the controller keeps pushing.
                persona.putStatus = 500;
                return persona;
            },
            false, MonitoringState::monitoringActive, { off }, {} },
        { "inactive cannot be deactivated", CloudPersona::inactive, false, MonitoringState::error, {}, {} },
        { "unregistered cannot be deactivated", [](const QString&) { return CloudPersona::unregistered(); },
            false, MonitoringState::error, {}, {} },
    };
    account.logIn(*account.newCaller());
    // The loop replaces the persona through this pointer, so the resources are installed once for
    // all rows.
    const auto persona = test::installCloudResources(*controller, CloudPersona::unregistered());
    for (const PersonaCase& row : cases) {
        SCOPED_TRACE(row.name);
        *persona = row.persona(monitoring.hostName());
        // The logs grow over the whole loop, so each row compares only what came after its own
        // start. The first row writes one body; the second then starts at 1, and mid(1) is empty
        // as expected.
        const qsizetype writesBefore = controllerWrites().size();
        const qsizetype cloudBefore = monitoring.server().requests().size();
        const auto monitoringAdapter = adapter();
        const MonitoringState state = row.activate
            ? valueOf(monitoringAdapter->activateMonitoring(controllerName, serialNumber))
            : valueOf(monitoringAdapter->deactivateMonitoring());
        EXPECT_EQ(state, row.expected);
        EXPECT_EQ(controllerWrites().mid(writesBefore), row.writes);
        EXPECT_EQ(cloudRequests().mid(cloudBefore), row.cloudRequests);
    }
}

TEST_F(MonitoringCloudAccessTest, RegistrationRefusedWithConflictSendsNothingToTheController)
{
    account.logIn(*account.newCaller());
    test::installCloudResources(*controller, CloudPersona::unregistered());
    // Has to precede the activation, so that the cloud already knows the serial number when the
    // registration arrives. The credentials are written only after a successful registration,
    // hence no write below.
    monitoring.markRegistered(serialNumber);
    EXPECT_EQ(valueOf(adapter()->activateMonitoring(controllerName, serialNumber)),
        MonitoringState::quorvaneAlreadyRegistered);
    EXPECT_TRUE(controllerWrites().isEmpty());
    EXPECT_NE(account.storedEntry(QStringLiteral("MonitoringCloudToken")), std::nullopt)
        << "the exchanged token was stored before the registration";
}

TEST_F(MonitoringCloudAccessTest, WithoutStoredAccountTokensNothingIsSent)
{
    // There is no account login here; the one in the fixture's constructor leaves the account's
    // storage without tokens. The adapter gives up before its first request, so even "GET /" is
    // missing.
    test::installCloudResources(*controller, CloudPersona::unregistered());
    EXPECT_EQ(valueOf(adapter()->activateMonitoring(controllerName, serialNumber)), MonitoringState::error);
    EXPECT_TRUE(controllerWrites().isEmpty());
    EXPECT_TRUE(monitoring.server().requests().isEmpty());
    EXPECT_TRUE(account.portal.server().requests().isEmpty());
}

TEST_F(MonitoringCloudAccessTest, ExchangeRefusedForATokenThePortalNeverIssued)
{
    // Puts tokens straight into the storage, so they exist but the portal does not know them. The
    // rethrow() makes a failed store fail the test, which would otherwise run with an empty
    // storage and get its error for another reason.
    runTask(account.storage->storeOAuthTokens(
                { QStringLiteral("never-issued"), QStringLiteral("never-issued-too") }))
        .rethrow();
    test::installCloudResources(*controller, CloudPersona::unregistered());
    EXPECT_EQ(valueOf(adapter()->activateMonitoring(controllerName, serialNumber)), MonitoringState::error);
    // The sequence ends at the refused exchange, with no registration after it.
    EXPECT_EQ(cloudRequests(), QStringList({ "GET /", "GET " + MonitoringCloudSimulator::exchangePath() }));
    EXPECT_TRUE(controllerWrites().isEmpty());
}

TEST_F(MonitoringCloudAccessTest, MonitoringCloudWithACertificateOfAnUnknownAuthorityIsRefused)
{
    // Accepts any token, so the certificate is the only reason left for the refusal. The account
    // login below likewise rules out missing tokens.
    MonitoringCloudSimulator impostor(
        [](const QString&) { return true; }, test::cloud::TestCertificateAuthority::unknown());
    account.settings.monitoringCloudHost = impostor.hostName();
    account.logIn(*account.newCaller());
    test::installCloudResources(*controller, CloudPersona::unregistered());
    // Taken right before the activation, so the search below sees only lines logged from here on.
    const qsizetype mark = test::cloud::SuiteLog::mark();
    EXPECT_EQ(valueOf(adapter()->activateMonitoring(controllerName, serialNumber)), MonitoringState::error);
    EXPECT_TRUE(impostor.server().requests().isEmpty());
    EXPECT_TRUE(controllerWrites().isEmpty());
    const QStringList logged = test::cloud::SuiteLog::linesSince(mark);
    // Only the fixed beginning is compared, since the text after it comes from the exception.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const QString& line) {
        return line.startsWith(u"OAuth2 Client: No connection to Monitoring Cloud. Exception: ");
    }));
}

TEST_F(MonitoringCloudAccessTest, UnreadableOrRefusedCloudRecordIsAnError)
{
    // The route's lambda holds this same reply and copies it per request, so assigning to *answer
    // later changes the response without a new route. The first reply is valid JSON with status
    // 200 but lacks the address, mode and auth values.
    auto answer
        = std::make_shared<test::SimulatedReply>(test::SimulatedReply { 200, R"({"networkSettings":{}})" });
    controller->route("GET", QStringLiteral("rest/system/cloud\\?checkConnectionState"),
        [answer](const test::SimulatedRequest&) { return *answer; });
    const qsizetype mark = test::cloud::SuiteLog::mark();
    EXPECT_EQ(valueOf(adapter()->getCurrentMonitoringState()), MonitoringState::error);
    EXPECT_TRUE(test::cloud::SuiteLog::linesSince(mark).contains("Failed to parse connectivity response"));
    *answer = { 500, "{}" };
    EXPECT_EQ(valueOf(adapter()->getCurrentMonitoringState()), MonitoringState::error);
}

} // namespace
