/*
 * Runs the connection cubit against a simulated controller, with the real connection service and
 * REST adapters in between, and checks which states logins, reloads, logouts and certificate
 * decisions lead to. The states arrive on the cubit's stream and on the event bus, are shortened
 * to text and collected in one list for each. The count of pushed scopes and the Quorvane record
 * in the registry show whether a session was really opened, and the controller's request log shows
 * what was sent. Tests set up pins and replies first, then run the call, settle, and only then
 * compare.
 */
#include "application/quorvane_system/quorvane_connection_cubit.h"

#include "application/quorvane_system/scope_service.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "foundation/async/time_source.h"
#include "foundation/events/event_bus.h"
#include "infrastructure/firmware_update/rest_quorvane_firmware_update_adapter.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "infrastructure/user_management/rest_user_repository.h"
#include "support/controller/session_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::QuorvaneConnectionCubit;
using test::Persona;
using test::runTask;
using test::TestCertificate;

constexpr quint16 controllerPort = 8443;

// "InputErrorReason.wrong" -> "wrong".
QString shortText(const QString& text)
{
    // Index -1 takes the part after the last dot; a text without a dot comes back whole.
    return text.section(u'.', -1);
}

// The last return is reached by whatever no branch above has matched, so a new kind of state would
// be reported as "certificateChanged" until it gets a branch of its own.
QString summary(const app::QuorvaneConnectionState& state)
{
    if (state.is<app::QuorvaneConnectionState::Checking>())
        return QStringLiteral("checking");
    if (const auto* unauthorized = state.as<app::QuorvaneConnectionState::Unauthorized>()) {
        // The validation is dereferenced without a check, so an unauthorized state has to carry
        // one. The errors follow in the order address, user name, password: "unauthorized(none,
        // none, wrong)" is a wrong password.
        const auto& v = *unauthorized->validation;
        return QStringLiteral("unauthorized(%1, %2, %3)")
            .arg(shortText(toText(v.addressError())), shortText(toText(v.usernameError())),
                shortText(toText(v.passwordError())));
    }
    if (const auto* authorized = state.as<app::QuorvaneConnectionState::Authorized>())
        return QStringLiteral("authorized(%1, %2)")
            .arg(authorized->user.username().text(), shortText(toText(authorized->user.role())));
    if (const auto* error = state.as<app::QuorvaneConnectionState::Error>())
        return QStringLiteral("error(%1)").arg(shortText(toText(error->connectionError)));
    if (state.is<app::QuorvaneConnectionState::NotAllowed>())
        return QStringLiteral("notAllowed");
    if (state.is<app::QuorvaneConnectionState::CertificateUnconfirmed>())
        return QStringLiteral("certificateUnconfirmed");
    return QStringLiteral("certificateChanged");
}

QStringList list(std::initializer_list<const char*> texts)
{
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromLatin1(text));
    return result;
}

class ConnectionCubitTest : public test::SessionFixture
{
public:
    // Public because the arrange callbacks of LoginCase call it from outside the class. The
    // message decides the outcome for an administrator: both "Flashing partition 2" and "UpdateOk"
    // end in notAllowed.
    void setUpdateMessage(const char* message)
    {
        controller->resources().set(QStringLiteral("rest/system/otaupdate"),
            { { "updateInfoUrl", "" }, { "lastUpdateMessage", message }, { "active", true } });
    }

    // Only the update state is read at a login.
    std::shared_ptr<infra::RestQuorvaneFirmwareUpdateAdapter> firmwareUpdateAdapter()
    {
        return std::make_shared<infra::RestQuorvaneFirmwareUpdateAdapter>(
            infra::RestQuorvaneFirmwareUpdateAdapter::Dependencies {
                systemApi,
                std::make_shared<infra::UpdateFileServer>(
                    std::make_shared<infra::DocumentsFirmwareFilesHelper>()),
                std::make_shared<infra::SourceIpAddressResolver>(
                    std::make_shared<infra::SocketConnectionTester>()),
                std::make_shared<infra::RestQuorvaneManagementAdapter>(systemApi, monitor),
                nullptr,
                [] { return QString(); },
            });
    }

    // Only GET on exactly this path is replaced, and the body is an empty object whatever the
    // status. Calling it before the login lets a single read fail while the others still work.
    void answerWith(const char* path, int status)
    {
        controller->route("GET", QString::fromLatin1(path), [status](const test::SimulatedRequest&) {
            return test::SimulatedReply { status, "{}" };
        });
    }

protected:
    // The certificate is a parameter so that a derived fixture can have the controller present
    // another one while the rest of the setup stays the same.
    explicit ConnectionCubitTest(const TestCertificate& presented = TestCertificate::primary())
        : SessionFixture(presented, controllerPort)
        , service(std::make_shared<domain::QuorvaneConnectionService>(adapter))
        , bus(std::make_shared<foundation::EventBus>())
        , cubit(QuorvaneConnectionCubit::Dependencies {
              service,
              firmwareUpdateAdapter(),
              std::make_shared<infra::RestUserRepository>(systemApi, adapter),
              std::make_shared<app::ScopeService>(registry,
                  [this](foundation::ServiceLocator& locator) {
                      // Counting here tells a reload, which pushes a second scope, from a login
                      // that keeps the first. The counter is declared after the cubit and so is
                      // initialised later; the callback must not run during construction.
                      ++scopesPushed;
                      locator.pushNewScope(app::ScopeService::loggedInScopeName());
                  }),
              bus,
              pins,
              &registry,
          })
    {
        // Both listeners attach after the cubit is built, and neither list gets an entry for the
        // initial state.
        m_states = cubit.stream().listen(
            [this](const app::QuorvaneConnectionState& state) { states.append(summary(state)); });
        m_busStates = bus->on<app::QuorvaneConnectionState>(
            [this](const app::QuorvaneConnectionState& state) { busStates.append(summary(state)); });
        present(Persona::wifiSuperuser());
        present(Persona::ethernetOnlyUser());
    }

    QString ip() const { return controller->host(); }

    // The defaults are credentials that log in as an administrator. rethrow turns an exception
    // from the login task into a test failure instead of losing it, and settle lets the last
    // states reach the lists.
    void connect(const QString& user = QStringLiteral("administrator"),
        const QString& password = QStringLiteral("pandoret"))
    {
        runTask(cubit.connectManually(ip(), user, password)).rethrow();
        settle();
    }

    // Compares the whole path, so reads below it such as "rest/system" do not count and one login
    // adds exactly one.
    qsizetype loginRequests() const
    {
        return std::ranges::count_if(controller->requests(),
            [](const test::SimulatedRequest& request) { return request.path == QStringLiteral("rest"); });
    }

    // Service and bus must stay above the cubit: members are initialised in the order of
    // declaration, and the cubit's dependencies copy these two pointers. Moved below it, they
    // would be read before they are set.
    std::shared_ptr<domain::QuorvaneConnectionService> service;
    std::shared_ptr<foundation::EventBus> bus;
    QuorvaneConnectionCubit cubit;
    int scopesPushed = 0;
    QStringList states;
    QStringList busStates;

private:
    // Declared last so that the subscriptions end before the lists their callbacks write to are
    // destroyed.
    foundation::StreamSubscription m_states;
    foundation::StreamSubscription m_busStates;
};

// One login attempt: arrange runs on the fixture before it, and states is the complete list
// expected after it. scopes is 0 or 1 and also tells whether a Quorvane record must be registered.
struct LoginCase
{
    const char* name;
    std::function<void(ConnectionCubitTest&)> arrange;
    const char* user;
    const char* password;
    QStringList states;
    int scopes;
};

// GoogleTest picks this up by its name to print the parameter of a failed case; otherwise it would
// dump the bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* out)
{
    *out << c.name;
}

// Uses WithParamInterface because the fixture already brings ::testing::Test; TestWithParam would
// add that base a second time.
class LoginCaseTest : public ConnectionCubitTest, public ::testing::WithParamInterface<LoginCase>
{
};

TEST_P(LoginCaseTest, endsInItsStateWithAScopeOnlyWhenAuthorized)
{
    const LoginCase& c = GetParam();
    // Must come before connect, as the changed replies are read while the login runs.
    c.arrange(*this);
    connect(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(scopesPushed, c.scopes);
    EXPECT_EQ(registry.isRegistered<domain::Quorvane>(), c.scopes == 1);
}

// For cases without a setup. An empty std::function in its place would throw when the test calls
// arrange.
void nothing(ConnectionCubitTest&) { }

// The update check depends on the role: the same flashing message stops the administrator without
// a scope but lets the technician in. A failing read is not always fatal either: a 500 for the
// administrator's own record lowers the role to controller, while a 500 for "rest/system" ends the
// login in error(unknown). An empty password is told apart from a wrong one.
INSTANTIATE_TEST_SUITE_P(Logins, LoginCaseTest,
    ::testing::Values(LoginCase { "administrator", nothing, "administrator", "pandoret",
                          list({ "checking", "authorized(administrator, admin)" }), 1 },
        LoginCase { "wrong password", nothing, "administrator", "pandorex",
            list({ "checking", "unauthorized(none, none, wrong)" }), 0 },
        LoginCase { "empty password", nothing, "administrator", "",
            list({ "checking", "unauthorized(none, none, empty)" }), 0 },
        LoginCase { "administrator while flashing",
            [](ConnectionCubitTest& t) { t.setUpdateMessage("Flashing partition 2"); }, "administrator",
            "pandoret", list({ "checking", "notAllowed" }), 0 },
        LoginCase { "administrator before the reboot",
            [](ConnectionCubitTest& t) { t.setUpdateMessage("UpdateOk"); }, "administrator", "pandoret",
            list({ "checking", "notAllowed" }), 0 },
        LoginCase { "controller user while flashing",
            [](ConnectionCubitTest& t) { t.setUpdateMessage("Flashing partition 2"); }, "technician",
            "tech1234", list({ "checking", "authorized(technician, controller)" }), 1 },
        LoginCase { "unreadable user record",
            [](ConnectionCubitTest& t) { t.answerWith("rest/system/users/administrator", 500); },
            "administrator", "pandoret", list({ "checking", "authorized(administrator, controller)" }), 1 },
        LoginCase { "later read fails", [](ConnectionCubitTest& t) { t.answerWith("rest/system", 500); },
            "administrator", "pandoret", list({ "checking", "error(unknown)" }), 0 }),
    [](const ::testing::TestParamInfo<LoginCase>& info) {
        std::string name = info.param.name;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

// QCoro tasks start running at the call, so the first login is under way when the second is
// requested. Awaiting the second one first shows that it finishes on its own. One request and a
// single "checking" prove that it started nothing.
TEST_F(ConnectionCubitTest, requestsDuringALoginAreIgnored)
{
    auto first = cubit.connectManually(ip(), QStringLiteral("administrator"), QStringLiteral("pandoret"));
    auto second = cubit.connectManually(ip(), QStringLiteral("administrator"), QStringLiteral("pandoret"));
    runTask(std::move(second));
    runTask(std::move(first));
    settle();
    EXPECT_EQ(loginRequests(), 1);
    EXPECT_EQ(states, list({ "checking", "authorized(administrator, admin)" }));
}

// The second attempt repeats the first exactly. The "checking" between them keeps the two equal
// failures from being neighbours, so each of them is seen by a listener.
TEST_F(ConnectionCubitTest, everyFailedAttemptIsPublished)
{
    connect(QStringLiteral("administrator"), QStringLiteral("pandorex"));
    connect(QStringLiteral("administrator"), QStringLiteral("pandorex"));
    EXPECT_EQ(states,
        list({ "checking", "unauthorized(none, none, wrong)", "checking",
            "unauthorized(none, none, wrong)" }));
}

// "192.168.1" has only three parts and is invalid, and a null QString counts as empty; both are
// refused without a "checking". The refusal of "10.0.0" lands between "checking" and "authorized",
// so it is published during the running login but does not end it.
TEST_F(ConnectionCubitTest, malformedAddressIsRefusedAtOnceAlsoDuringALogin)
{
    runTask(cubit.connectManually(
        QStringLiteral("192.168.1"), QStringLiteral("administrator"), QStringLiteral("pandoret")));
    runTask(cubit.connectManually(QString(), QStringLiteral("administrator"), QStringLiteral("pandoret")));
    auto login = cubit.connectManually(ip(), QStringLiteral("administrator"), QStringLiteral("pandoret"));
    runTask(cubit.connectManually(
        QStringLiteral("10.0.0"), QStringLiteral("administrator"), QStringLiteral("pandoret")));
    runTask(std::move(login));
    settle();
    EXPECT_EQ(states,
        list({ "unauthorized(invalid, none, none)", "unauthorized(empty, none, none)", "checking",
            "unauthorized(invalid, none, none)", "authorized(administrator, admin)" }));
    EXPECT_EQ(loginRequests(), 1);
}

// breakIt is applied before the failing login and repair after it. repair has to remove everything
// breakIt left behind, or the second login would fail too.
struct BrokenTransportCase
{
    const char* name;
    std::function<void(test::SimulatedController&)> breakIt;
    std::function<void(test::SimulatedController&)> repair;
};

class BrokenTransportTest : public ConnectionCubitTest,
                            public ::testing::WithParamInterface<BrokenTransportCase>
{
};

TEST_P(BrokenTransportTest, endsInAFailureAfterTheTriesAndTheNextLoginWorks)
{
    {
        // Only the broken login runs on the shortened timeouts: a busy machine would time out the next one
        // too.
        const foundation::TimeSource::ScopedScale fast(0.005);
        GetParam().breakIt(*controller);
        connect();
        // Asserted rather than expected, because front and back below need a filled list. Which
        // failure ends the login is left open; it only has to be something other than "checking".
        ASSERT_EQ(states.size(), 2);
        EXPECT_EQ(states.front(), QStringLiteral("checking"));
        EXPECT_NE(states.back(), QStringLiteral("checking"));
        EXPECT_FALSE(registry.isRegistered<domain::Quorvane>());
    }

    GetParam().repair(*controller);
    // Drops the two states of the broken login so that the next one is compared alone.
    states.clear();
    connect();
    EXPECT_EQ(states, list({ "checking", "authorized(administrator, admin)" }));
}

INSTANTIATE_TEST_SUITE_P(Transport, BrokenTransportTest,
    ::testing::Values(BrokenTransportCase { "stalledHandshake",
                          [](test::SimulatedController& c) { c.setStallHandshake(true); },
                          [](test::SimulatedController& c) { c.setStallHandshake(false); } },
        BrokenTransportCase { "droppedConnection",
            [](test::SimulatedController& c) { c.injectFault(test::Fault::dropBody); },
            [](test::SimulatedController& c) { c.clearInjected(); } },
        BrokenTransportCase { "neverAnswered",
            [](test::SimulatedController& c) {
                // Queues three faults so that repeated tries meet silence as well, not just the
                // first request.
                for (int i = 0; i < 3; ++i)
                    c.injectFault(test::Fault::neverAnswer);
            },
            // A login that gave up early under load leaves faults behind that are not the next login's.
            [](test::SimulatedController& c) { c.clearInjected(); } }),
    [](const ::testing::TestParamInfo<BrokenTransportCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionCubitTest, reloadOpensANewScopeWithTheSameRecordAndLogoutDropsIt)
{
    connect();
    // Kept from the first login to show that the reload puts the same record into the new scope
    // instead of reading another one.
    const auto record = registry.get<domain::Quorvane>();
    runTask(cubit.reconnect());
    settle();
    EXPECT_EQ(scopesPushed, 2);
    EXPECT_EQ(registry.get<domain::Quorvane>(), record);
    EXPECT_EQ(states,
        list({ "checking", "authorized(administrator, admin)", "checking",
            "authorized(administrator, admin)" }));

    // Two scopes have been pushed by now, so this also shows that no earlier one is left behind to
    // supply the record. The adapter has to let go of its connection as well.
    runTask(cubit.disconnect());
    settle();
    EXPECT_FALSE(registry.isRegistered<domain::Quorvane>());
    EXPECT_EQ(states.back(), QStringLiteral("unauthorized(none, none, none)"));
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
}

TEST_F(ConnectionCubitTest, busReceivesEveryStateButTheInitialOneInOrder)
{
    connect();
    EXPECT_EQ(busStates, list({ "checking", "authorized(administrator, admin)" }));
}

// Without a login, logout and reload change nothing and publish nothing. resetFailureEvent leads
// from notAllowed back to an unauthorized state without errors, but does nothing while a login is
// running.
TEST_F(ConnectionCubitTest, resetAndLogoutActOnlyWhereTheyApply)
{
    runTask(cubit.disconnect());
    runTask(cubit.reconnect());
    settle();
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(scopesPushed, 0);

    setUpdateMessage("Flashing");
    connect();
    cubit.resetFailureEvent();
    settle();
    EXPECT_EQ(states, list({ "checking", "notAllowed", "unauthorized(none, none, none)" }));

    // The flashing message is still set, which does not matter for the technician. The reset comes
    // while the login is in "checking" and must not break it off.
    auto login = cubit.connectManually(ip(), QStringLiteral("technician"), QStringLiteral("tech1234"));
    cubit.resetFailureEvent();
    runTask(std::move(login));
    settle();
    // Skips the three states already compared above.
    EXPECT_EQ(states.mid(3), list({ "checking", "authorized(technician, controller)" }));
}

TEST_F(ConnectionCubitTest, loginReloadAndLogoutLogNoSecret)
{
    // Created before the first login so that the lines of all four steps are captured.
    const test::LogCapture log;
    connect();
    EXPECT_TRUE(cubit.state().toString().contains(QStringLiteral("password: ***")));
    runTask(cubit.reconnect());
    runTask(cubit.disconnect());
    // A refused login is included because it takes another path than a successful one. Its
    // password shares the stem searched for below, so one search covers both.
    connect(QStringLiteral("administrator"), QStringLiteral("pandorex"));
    settle();
    // Without this the loop would pass on an empty log and prove nothing.
    ASSERT_FALSE(log.lines.isEmpty());
    for (const QString& line : log.lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("pandore"))) << line;
        EXPECT_FALSE(line.contains(QStringLiteral("hmac="))) << line;
    }
}

// Traces one login across the user's decision. It stops at certificateUnconfirmed with no request
// sent, so neither name nor password has left. Confirming pins the presented fingerprint and
// continues the waiting login without asking for the credentials again.
TEST_F(ConnectionCubitTest, unconfirmedCertificateWaitsForTheUserAndSendsNothingUntilConfirmed)
{
    // The fixture starts with the address pinned, which is why the other logins run without a
    // question.
    pins->forget(ip());
    connect();
    ASSERT_EQ(states, list({ "checking", "certificateUnconfirmed" }));
    // Looked at before confirmCertificate, which moves the cubit on to another state.
    const auto* waiting = cubit.state().as<app::QuorvaneConnectionState::CertificateUnconfirmed>();
    EXPECT_EQ(waiting->fingerprint, TestCertificate::primary().fingerprint);
    EXPECT_EQ(waiting->host, ip());
    EXPECT_TRUE(controller->requests().isEmpty());

    runTask(cubit.confirmCertificate());
    settle();
    EXPECT_EQ(pins->pinnedFingerprint(ip()), TestCertificate::primary().fingerprint);
    ASSERT_FALSE(controller->requests().isEmpty());
    EXPECT_EQ(controller->requests().front().path, QStringLiteral("rest"));
    EXPECT_TRUE(controller->requests().front().signatureValid);
    EXPECT_EQ(states.back(), QStringLiteral("authorized(administrator, admin)"));
}

// The address is pinned to another certificate than the one the remembered password belongs to: no
// connection is even opened.
TEST_F(ConnectionCubitTest, rememberedPasswordOfAnotherCertificateIsNotSent)
{
    // The last argument names the certificate the password was remembered for. It differs from the
    // pinned primary one, so the password is treated as not given: the error is "empty", not
    // "wrong".
    runTask(cubit.connectManually(ip(), QStringLiteral("administrator"), QStringLiteral("pandoret"),
                TestCertificate::other().fingerprint))
        .rethrow();
    settle();
    EXPECT_EQ(states, list({ "checking", "unauthorized(none, none, empty)" }));
    EXPECT_EQ(controller->connectionCount(), 0);
    EXPECT_EQ(scopesPushed, 0);
}

// The reset drops the waiting login together with its credentials. A confirmation that comes
// afterwards finds nothing to confirm: it neither pins the certificate nor sends a request.
TEST_F(ConnectionCubitTest, cancelledCertificateForgetsTheLogin)
{
    pins->forget(ip());
    connect();
    cubit.resetFailureEvent();
    runTask(cubit.confirmCertificate());
    settle();
    EXPECT_EQ(states, list({ "checking", "certificateUnconfirmed", "unauthorized(none, none, none)" }));
    EXPECT_EQ(pins->pinnedFingerprint(ip()), std::nullopt);
    EXPECT_TRUE(controller->requests().isEmpty());
}

// The pin stays on the primary certificate while the controller presents the other one, so each
// login begins with a mismatch.
class ChangedCertificateCubitTest : public ConnectionCubitTest
{
protected:
    ChangedCertificateCubitTest()
        : ConnectionCubitTest(TestCertificate::other())
    {
    }
};

// Another controller at the pinned address: once the user forgot the pin and trusted the new certificate,
// the waiting login runs again only with a password the user typed, never with the one remembered for the
// first certificate.
TEST_F(ChangedCertificateCubitTest, rememberedPasswordNeverGoesToTheNewlyTrustedCertificate)
{
    struct Case
    {
        const char* name;
        // nullopt stands for a password the user typed, which is tied to no certificate.
        std::optional<QString> passwordCertificate;
        QString last;
        bool anythingSent;
    };
    for (const Case& row : std::initializer_list<Case> {
             { "remembered with the first certificate", TestCertificate::primary().fingerprint,
                 QStringLiteral("unauthorized(none, none, empty)"), false },
             { "typed", std::nullopt, QStringLiteral("authorized(administrator, admin)"), true },
         }) {
        SCOPED_TRACE(row.name);
        // Needed in each pass, since the one before ends with the other certificate pinned and
        // there would be no mismatch left.
        pins->pin(ip(), TestCertificate::primary().fingerprint);
        // The request log and the states run on across the rows, so only the growth from here and
        // the last state are compared.
        const qsizetype sent = controller->requests().size();
        runTask(cubit.connectManually(ip(), QStringLiteral("administrator"), QStringLiteral("pandoret"),
                    row.passwordCertificate))
            .rethrow();
        settle();
        ASSERT_EQ(states.back(), QStringLiteral("certificateChanged"));
        // Forgetting the pin does not trust the new certificate yet. It leads to
        // certificateUnconfirmed, and the separate confirmation sets the new pin and resumes the
        // login.
        runTask(cubit.forgetCertificate());
        settle();
        ASSERT_EQ(states.back(), QStringLiteral("certificateUnconfirmed"));
        runTask(cubit.confirmCertificate());
        settle();
        EXPECT_EQ(pins->pinnedFingerprint(ip()), TestCertificate::other().fingerprint);
        EXPECT_EQ(states.back(), row.last);
        EXPECT_EQ(controller->requests().size() > sent, row.anythingSent);
    }
}

TEST_F(ChangedCertificateCubitTest, endsAfterOneHandshakeAndOnlyForgettingThePinLeadsOn)
{
    connect();
    ASSERT_EQ(states, list({ "checking", "certificateChanged" }));
    const auto* changed = cubit.state().as<app::QuorvaneConnectionState::CertificateChanged>();
    EXPECT_EQ(changed->presentedFingerprint, TestCertificate::other().fingerprint);
    EXPECT_EQ(changed->pinnedFingerprint, TestCertificate::primary().fingerprint);
    // A mismatch is final for the attempt: it is not tried again the way a broken transport is.
    EXPECT_EQ(controller->connectionCount(), 1);
    EXPECT_TRUE(controller->requests().isEmpty());

    // Confirming applies only to an unconfirmed certificate. Called on a changed one, it must
    // leave the old pin alone, or one tap would replace it.
    runTask(cubit.confirmCertificate());
    EXPECT_EQ(pins->pinnedFingerprint(ip()), TestCertificate::primary().fingerprint);

    runTask(cubit.forgetCertificate());
    settle();
    EXPECT_EQ(states.back(), QStringLiteral("certificateUnconfirmed"));
    // The address has no pin at all until the user confirms, and still nothing has been sent.
    EXPECT_EQ(pins->pinnedFingerprint(ip()), std::nullopt);
    EXPECT_TRUE(controller->requests().isEmpty());
}

} // namespace
