/*
 * Logs in to a simulated controller through the connection adapter and checks both ends of the
 * session: the record or exception the adapter yields, and the requests, clock value and filter
 * that reached the controller. A test first puts a persona on the controller with `present`, then
 * runs `connectAs` to its end, and the outcome keeps the value or the exception until `rethrow` is
 * called. The request log is shared within a test, so a test that compares a login's requests
 * empties the log just before that login. Failures come from an injected status, a replaced route,
 * a removed resource or a changed certificate pin.
 */
#include "support/controller/session_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/untrusted_certificate_exception.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using domain::InputErrorReason;
using domain::QuorvaneFeature;
using test::Persona;
using test::runTask;

namespace {

using Features = std::vector<QuorvaneFeature>;

// Keeps the order of the texts, because the request lists built here are compared element by
// element with what the controller received.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

// Adds two helpers to the session fixture: a login that has to succeed, and a probe that sends one
// request to see which filter it carries.
class RestConnectionAdapterTest : public test::SessionFixture
{
protected:
    // Sets up the controller before connecting. A failed login is thrown out of here by `rethrow`,
    // so the value is dereferenced only after success.
    std::shared_ptr<const domain::Quorvane> logIn(const Persona& persona)
    {
        present(persona);
        auto outcome = runTask(connectAs(persona));
        outcome.rethrow();
        return *outcome.value;
    }

    // The MAC-address filter a request made now carries.
    QString filterOfNextRequest()
    {
        // The count before the call is the index of the request about to be sent: with eight
        // requests logged, the new one is at index 8. `value` yields a default entry instead of
        // reading out of range.
        const qsizetype before = controller->requests().size();
        // The outcome is dropped on purpose, since only the request as sent matters here, not
        // whether the reply could be read.
        runTask(systemApi->getSystemInformation());
        return controller->requests().value(before).macFilter;
    }
};

// One login with all that is expected of it. The features are compared in order, so a row has to
// list them as the record does.
struct PersonaCase
{
    const char* name;
    Persona persona;
    // The complete sequence of the login. An extra, missing or reordered request fails the row.
    QStringList requests;
    Features features;
    // Whether the record holds an advertisement, which goes with the zero-configuration read in
    // the request list.
    bool advertised;
    // Empty for a persona whose requests carry no filter.
    QString filter;
    domain::FirmwareEdition edition;
};

TEST_F(RestConnectionAdapterTest, logsInAsEachPersonaWithItsRequestsFeaturesAndFilter)
{
    // The superuser rows have eight requests and the other row six: the zero-configuration read
    // and the clock write take place only for superusers, between the first read of rest/system
    // and the hotspot read. Each sequence reads rest/system a second time at its end.
    const PersonaCase cases[] = {
        { "Wi-Fi superuser", Persona::wifiSuperuser(),
            lines({ "GET rest", "GET rest/system/users/administrator", "GET rest/system",
                "GET rest/system/network/zeroconf", "PUT rest/system/clock",
                "GET rest/system/network/hotspot", "GET rest/system/network/ethernet", "GET rest/system" }),
            { QuorvaneFeature::wifi }, true, QStringLiteral("A1B2C3D4E5F6"), domain::FirmwareEdition::wifi },
        { "Ethernet-only user", Persona::ethernetOnlyUser(),
            lines({ "GET rest", "GET rest/system/users/technician", "GET rest/system",
                "GET rest/system/network/hotspot", "GET rest/system/network/ethernet", "GET rest/system" }),
            { QuorvaneFeature::ethernet }, false, QStringLiteral("0815ABCD"), domain::FirmwareEdition::wifi },
        { "apex superuser", Persona::apexSuperuser(),
            lines({ "GET rest", "GET rest/system/users/administrator", "GET rest/system",
                "GET rest/system/network/zeroconf", "PUT rest/system/clock",
                "GET rest/system/network/hotspot", "GET rest/system/network/ethernet", "GET rest/system" }),
            { QuorvaneFeature::apex, QuorvaneFeature::ethernet }, true, QString(),
            domain::FirmwareEdition::apex },
    };
    for (const PersonaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the round before left in the log, such as its filter probe, which would
        // otherwise count towards this login.
        takeRequests();
        // Created anew in each round and before the login, so the apex line found below was
        // written by this persona's login.
        test::LogCapture log;
        const auto quorvane = logIn(c.persona);
        // Taken before the filter probe further down, which adds a request of its own.
        EXPECT_EQ(takeRequests(), c.requests);
        EXPECT_EQ(quorvane->features().values(), c.features);
        EXPECT_EQ(quorvane->advertisement().has_value(), c.advertised);
        EXPECT_EQ(quorvane->address(), address());
        EXPECT_EQ(quorvane->username().text(), c.persona.user);
        // A login stores no host name; `updateHostname` is what sets one.
        EXPECT_EQ(quorvane->storedHostname(), std::nullopt);
        // Stops the test here if there is no version, because the next two checks dereference it.
        ASSERT_TRUE(quorvane->firmwareVersion());
        EXPECT_EQ(quorvane->firmwareVersion()->toString(), QStringLiteral("3.1.2-rc4"));
        EXPECT_EQ(quorvane->firmwareVersion()->edition(), c.edition);
        EXPECT_EQ(adapter->connectedQuorvane(), quorvane);
        // The expected log line is derived from the row's features: the third row expects
        // "Quorvane isApex is true", the other two expect "false".
        const bool apex = std::ranges::find(c.features, QuorvaneFeature::apex) != c.features.end();
        EXPECT_TRUE(log.lines.contains(QStringLiteral("Quorvane isApex is ")
            + (apex ? QStringLiteral("true") : QStringLiteral("false"))))
            << log.lines.join(u'\n');
        // Runs while the session is still up, so it shows the filter the login has set.
        EXPECT_EQ(filterOfNextRequest(), c.filter);
        runTask(adapter->disconnect());
    }
}

struct FeatureCase
{
    const char* name;
    QString advertisedId;
    // Has three states: no value makes the hotspot unreadable, a null string gives a hotspot
    // without a name, and a text gives it that name.
    std::optional<QString> hotspotName;
    Features features;
};

TEST_F(RestConnectionAdapterTest, featuresFollowTheAdvertisedIdAndTheHotspot)
{
    // A MAC id counts with colons as well as with hyphens, but gives the wifi feature only if the
    // hotspot has a name or cannot be read. A UUID gives apex even beside a named hotspot. An id
    // of neither form gives nothing, whatever the hotspot says.
    const FeatureCase cases[] = {
        { "MAC id, hotspot without name", QStringLiteral("00:11:22:33:44:55"), QString(), {} },
        { "MAC id, named hotspot", QStringLiteral("00:11:22:33:44:55"), QStringLiteral("QV-1"),
            { QuorvaneFeature::wifi } },
        { "MAC id, hotspot unreadable", QStringLiteral("00-11-22-33-44-55"), std::nullopt,
            { QuorvaneFeature::wifi } },
        { "UUID id, named hotspot", QStringLiteral("8f14e45f-ceea-467f-a0e6-3b6f2a9c1d2e"),
            QStringLiteral("QV-1"), { QuorvaneFeature::apex } },
        { "neither", QStringLiteral("quorvane"), QStringLiteral("QV-1"), {} },
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a default persona, so the rows differ only in the advertised id and the
        // hotspot.
        Persona persona;
        persona.advertisedId = c.advertisedId;
        persona.hotspotName = c.hotspotName;
        EXPECT_EQ(logIn(persona)->features().values(), c.features);
    }
}

TEST_F(RestConnectionAdapterTest, advertisementComesFromTheControllersOwnServiceEntry)
{
    const Persona persona = Persona::wifiSuperuser();
    // Comes before the merge, which adds its entry to the zero-configuration resource of this
    // persona.
    present(persona);
    // A top-level id that differs from the service entry's shows which of the two was read.
    controller->resources().merge(QStringLiteral("rest/system/network/zeroconf"),
        { { "txtRecords",
            test::ResourceStore::Json::array({ { { "key", "id" }, { "value", "top-level" } } }) } });
    auto outcome = runTask(connectAs(persona));
    outcome.rethrow();
    const auto quorvane = *outcome.value;
    // The reference taken next needs an advertisement to refer to.
    ASSERT_TRUE(quorvane->advertisement());
    const domain::QuorvaneAdvertisement& advertisement = *quorvane->advertisement();
    EXPECT_EQ(advertisement.ip(), controller->host());
    EXPECT_EQ(advertisement.id(), QStringLiteral("00:11:22:33:44:55"));
    // The advertised serial number is in lower case, while the filter expected for the same
    // persona has these characters in upper case.
    EXPECT_EQ(advertisement.serialNumber(), QStringLiteral("a1b2c3d4e5f6"));
    EXPECT_EQ(advertisement.hostname(), QStringLiteral("qv-office"));
    EXPECT_EQ(advertisement.mode(), domain::Mode::master);
}

TEST_F(RestConnectionAdapterTest, superuserSetsTheControllerClockToLocalTime)
{
    logIn(Persona::wifiSuperuser());
    // The body that the login put is kept by the simulated controller, so reading the resource
    // back shows what was sent.
    const auto stored = controller->resources().get(QStringLiteral("rest/system/clock"));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["currentDateTime"], "2026-12-14T09:30:05");
    EXPECT_EQ((*stored)["timeZone"], "Europe/Berlin");
}

// Exactly one of the two optionals is set in each row. If the login throws the other kind of
// exception, the handler compares it with an empty optional and the row fails.
struct FailureCase
{
    const char* name;
    int status;
    std::optional<domain::InputError::Reasons> inputError;
    std::optional<domain::DomainError> domainError;
};

TEST_F(RestConnectionAdapterTest, refusedLoginsTellWhatWasWrong)
{
    // Status 522 is blamed on the address, 401 and 403 both on the password, and 500 on no input
    // at all. The reasons not named in a row stay unset, so the comparison also demands that no
    // other field is blamed.
    const FailureCase cases[] = {
        { "not found", 522, domain::InputError::Reasons { .ipError = InputErrorReason::wrong },
            std::nullopt },
        { "forbidden", 403, domain::InputError::Reasons { .passwordError = InputErrorReason::wrong },
            std::nullopt },
        { "unauthorized", 401, domain::InputError::Reasons { .passwordError = InputErrorReason::wrong },
            std::nullopt },
        { "server error", 500, std::nullopt, domain::DomainError::technicalError },
    };
    present(Persona::wifiSuperuser());
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        takeRequests();
        // Injected anew in each round, to meet the first request of the login.
        controller->injectStatus(c.status);
        const auto outcome = runTask(connectAs(Persona::wifiSuperuser()));
        try {
            outcome.rethrow();
            // Records the failure without throwing, so the remaining rows still run.
            ADD_FAILURE() << "logged in";
        } catch (const domain::InputError& error) {
            EXPECT_EQ(c.inputError,
                domain::InputError::Reasons({ .ipError = error.ipError(),
                    .hostnameError = error.hostnameError(),
                    .usernameError = error.usernameError(),
                    .passwordError = error.passwordError() }));
        } catch (const domain::DomainErrorException& error) {
            EXPECT_EQ(c.domainError, error.error());
        }
        // The login gives up after the refused first request: it neither repeats it nor goes on to
        // the user record.
        EXPECT_EQ(takeRequests(), lines({ "GET rest" }));
        EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
    }
}

TEST_F(RestConnectionAdapterTest, wrongPasswordIsRefusedByTheSignatureCheck)
{
    Persona persona = Persona::wifiSuperuser();
    present(persona);
    // Changed only after `present`, so the controller still knows the right password and just the
    // client signs with the wrong one.
    persona.password = QStringLiteral("not-the-one");
    const auto outcome = runTask(connectAs(persona));
    // The outcome can be rethrown more than once: this time for the type of the exception, below
    // for the reason it carries.
    EXPECT_THROW(outcome.rethrow(), domain::InputError);
    try {
        outcome.rethrow();
    } catch (const domain::InputError& error) {
        EXPECT_EQ(error.passwordError(), InputErrorReason::wrong);
    }
}

TEST_F(RestConnectionAdapterTest, refusedClockStillLogsInWithOneWarning)
{
    // Replaces only the clock write, so the rest of the login is answered as usual.
    controller->route("PUT", QStringLiteral("rest/system/clock"), [](const test::SimulatedRequest&) {
        return test::SimulatedReply { 500, {} };
    });
    // The warning is looked for in the log with this section switched on. The instance is shared
    // by the whole process, so the section is switched off again after the login.
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("connection"), true);
    test::LogCapture log;
    const auto quorvane = logIn(Persona::wifiSuperuser());
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("connection"), false);
    EXPECT_NE(quorvane, nullptr);
    const QStringList warnings = log.lines.filter(QStringLiteral(" while updating clock. Please check"));
    // Exactly one warning is wanted, and `first` below needs a list that is not empty.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(u"Error ")) << warnings.first();
}

TEST_F(RestConnectionAdapterTest, userWhoCannotReadTheOwnRecordIsNoSuperuser)
{
    Persona persona = Persona::wifiSuperuser();
    // This id would give the apex feature if it were read, so the feature's absence below shows
    // that the login did not use it.
    persona.advertisedId = QStringLiteral("8f14e45f-ceea-467f-a0e6-3b6f2a9c1d2e");
    present(persona);
    // Without this record the read of the user's own data fails. The login goes on, but as for a
    // user without superuser rights.
    controller->resources().remove(QStringLiteral("rest/system/users/administrator"));
    takeRequests();
    const auto outcome = runTask(connectAs(persona));
    outcome.rethrow();
    const auto& quorvane = *outcome.value;
    EXPECT_EQ(quorvane->advertisement(), std::nullopt);
    EXPECT_FALSE(quorvane->features().contains(QuorvaneFeature::apex));
    // Kept in a variable because taking the requests empties the log, and two checks need them.
    const QStringList requests = takeRequests();
    EXPECT_FALSE(requests.contains(QStringLiteral("GET rest/system/network/zeroconf")));
    EXPECT_FALSE(requests.contains(QStringLiteral("PUT rest/system/clock")));
}

// A login that fails after the error subscription began leaves neither a record nor the subscription.
class FailedSessionTest : public RestConnectionAdapterTest
{
protected:
    // The `nth` GET of `path` is answered 500.
    void failRead(const QString& path, int nth)
    {
        // The path is escaped so that it is matched literally as a pattern.
        controller->route("GET", QRegularExpression::escape(path),
            [this, nth, reads = 0](const test::SimulatedRequest& request) mutable {
                // The counter lives in the handler and starts at zero for each call of `failRead`.
                // With `nth` 2, the first read is served, the second gets 500 and a third would be
                // served again.
                if (++reads == nth)
                    return test::SimulatedReply { 500, {} };
                // Other reads get the stored resource, as they would without this route.
                return controller->resources().serve(request.method, request.path, request.body);
            });
    }

    // Call `failRead` first. Runs a login that has to fail, then provokes an error on a later
    // request and checks that the adapter no longer passes it on.
    void expectFailureLeavesNothingBehind()
    {
        present(Persona::wifiSuperuser());
        std::vector<domain::SessionError> sessionErrors;
        const auto subscription = adapter->sessionErrorState().listen(
            [&sessionErrors](const domain::SessionError& error) { sessionErrors.push_back(error); });
        test::LogCapture log;
        const auto outcome = runTask(connectAs(Persona::wifiSuperuser()));
        EXPECT_THROW(outcome.rethrow(), domain::DomainErrorException);
        EXPECT_EQ(log.lines.filter(QStringLiteral("Unhandled Error (")).size(), 1) << log.lines.join(u'\n');
        EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
        // Lets errors still queued by the failed login arrive, so that the next line clears them
        // too. Arriving later, they would look like a subscription left behind.
        settle();
        sessionErrors.clear();
        controller->injectStatus(401);
        runTask(systemApi->getZeroConf());
        settle();
        // The fixture's own list must hold errors while the list fed by the adapter stays empty:
        // errors were raised, but no session passed them on.
        EXPECT_FALSE(errors.empty());
        EXPECT_TRUE(sessionErrors.empty());
    }
};

TEST_F(FailedSessionTest, superuserWhoseZeroConfigurationCannotBeRead)
{
    // A superuser login reads this resource once, so the first read is the one to fail.
    failRead(QStringLiteral("rest/system/network/zeroconf"), 1);
    expectFailureLeavesNothingBehind();
}

TEST_F(FailedSessionTest, serialNumberThatCannotBeRead)
{
    // The login reads rest/system twice. The first read is answered, and the second, its last
    // request, fails, so everything before it has already been done.
    failRead(QStringLiteral("rest/system"), 2);
    expectFailureLeavesNothingBehind();
}

TEST_F(RestConnectionAdapterTest, systemInformationWithoutVersionEndsTheLogin)
{
    present(Persona::wifiSuperuser());
    // Replaces the whole resource instead of merging into it, so no version is left to read.
    controller->resources().set(
        QStringLiteral("rest/system"), { { "Hardware", { { "baseBoardRev", "B3" } } } });
    const auto outcome = runTask(connectAs(Persona::wifiSuperuser()));
    // The login has to end with an error, not stay waiting for a version that never comes.
    EXPECT_TRUE(outcome.finished);
    EXPECT_THROW(outcome.rethrow(), domain::DomainErrorException);
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
}

TEST_F(RestConnectionAdapterTest, sessionErrorsFollowTheMonitorUntilDisconnect)
{
    logIn(Persona::wifiSuperuser());
    // The login's own errors (the missing Ethernet resource) are delivered before listening begins.
    settle();
    std::vector<domain::SessionError> sessionErrors;
    const auto subscription = adapter->sessionErrorState().listen(
        [&sessionErrors](const domain::SessionError& error) { sessionErrors.push_back(error); });
    controller->injectStatus(401);
    runTask(systemApi->getZeroConf());
    controller->foreignChange(QStringLiteral("someone"));
    runTask(systemApi->getZeroConf());
    settle();
    // More than two errors may arrive, so only the first and the last are compared: the refused
    // request has to come first and the foreign change last.
    ASSERT_GE(sessionErrors.size(), 2);
    EXPECT_EQ(sessionErrors[0],
        domain::SessionError(domain::ErrorLevel::critical, domain::ErrorGroup::communication,
            domain::CommunicationError::requestError));
    EXPECT_EQ(sessionErrors.back(),
        domain::SessionError(domain::ErrorLevel::warning, domain::ErrorGroup::communication,
            domain::CommunicationError::foreignConfiguration));

    // The errors so far are counted, not cleared, and the count must stand still after the
    // disconnect.
    const auto before = sessionErrors.size();
    runTask(adapter->disconnect());
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
    // The same trigger led to a session error above, so an unchanged count now means that the
    // disconnect ended the forwarding.
    controller->injectStatus(401);
    runTask(systemApi->getZeroConf());
    settle();
    EXPECT_EQ(sessionErrors.size(), before);
}

TEST_F(RestConnectionAdapterTest, unpinnedCertificateYieldsItsFingerprintAndNothingSignedGoesOut)
{
    present(Persona::wifiSuperuser());
    // Takes away the pin for this host, so the login meets a certificate it has nothing to compare
    // with.
    pins->forget(controller->host());
    const auto outcome = runTask(connectAs(Persona::wifiSuperuser()));
    try {
        outcome.rethrow();
        ADD_FAILURE() << "logged in";
    } catch (const domain::UntrustedCertificateException& error) {
        EXPECT_EQ(error.presentedFingerprint(), test::TestCertificate::primary().fingerprint);
        EXPECT_EQ(error.host(), controller->host());
        // No pinned fingerprint tells an unknown host from one whose certificate has changed; in
        // the latter case the exception carries both.
        EXPECT_EQ(error.pinnedFingerprint(), std::nullopt);
    }
    // The login ended before the controller saw a request.
    EXPECT_TRUE(controller->requests().isEmpty());
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);

    // The user confirmed the fingerprint.
    pins->pin(controller->host(), test::TestCertificate::primary().fingerprint);
    // Repeats the login with nothing changed but the pin.
    const auto confirmed = runTask(connectAs(Persona::wifiSuperuser()));
    confirmed.rethrow();
    EXPECT_NE(*confirmed.value, nullptr);
}

// The controller presents another certificate here, while the pin for its host still has the
// fingerprint of the primary one.
class ChangedCertificateTest : public test::SessionFixture
{
protected:
    ChangedCertificateTest()
        : SessionFixture(test::TestCertificate::other())
    {
    }
};

TEST_F(ChangedCertificateTest, loginEndsAtTheFirstHandshakeWithBothFingerprints)
{
    present(Persona::wifiSuperuser());
    const auto outcome = runTask(connectAs(Persona::wifiSuperuser()));
    try {
        outcome.rethrow();
        ADD_FAILURE() << "logged in";
    } catch (const domain::UntrustedCertificateException& error) {
        EXPECT_EQ(error.presentedFingerprint(), test::TestCertificate::other().fingerprint);
        EXPECT_EQ(error.pinnedFingerprint(), test::TestCertificate::primary().fingerprint);
        EXPECT_EQ(error.host(), controller->host());
    }
    EXPECT_TRUE(controller->requests().isEmpty());
    // The handshake counts as a connection even though no request followed, and there was no
    // second attempt.
    EXPECT_EQ(controller->connectionCount(), 1);
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
}

TEST_F(RestConnectionAdapterTest, newHostNameReplacesTheRegisteredRecord)
{
    const auto quorvane = logIn(Persona::wifiSuperuser());
    registry.pushNewScope(QStringLiteral("loggedIn"));
    // The adapter hands out a pointer to a const record, but the registry is keyed by the
    // non-const type, hence the cast.
    registry.registerSingleton<domain::Quorvane>(std::const_pointer_cast<domain::Quorvane>(quorvane));

    adapter->updateHostname(QStringLiteral("qv-hall"));

    EXPECT_EQ(adapter->connectedQuorvane()->storedHostname(), QStringLiteral("qv-hall"));
    // Registry and adapter have to hold the same object after the update, not two equal ones.
    EXPECT_EQ(registry.get<domain::Quorvane>(), adapter->connectedQuorvane());
    // The record from the login is unchanged: the update makes a new record, so holders of the old
    // one see no change.
    EXPECT_EQ(quorvane->storedHostname(), std::nullopt);
}

TEST_F(RestConnectionAdapterTest, newPasswordSignsLaterRequestsWithTheSameFilter)
{
    const auto quorvane = logIn(Persona::wifiSuperuser());
    registry.pushNewScope(QStringLiteral("loggedIn"));
    registry.registerSingleton<domain::Quorvane>(std::const_pointer_cast<domain::Quorvane>(quorvane));
    // The controller has to know the new password before the probe below signs with it.
    controller->addUser(QStringLiteral("administrator"), QStringLiteral("n3w-secret"));

    adapter->updatePassword(domain::Password(QStringLiteral("n3w-secret")));

    // Also sends the request whose signature the next line checks.
    EXPECT_EQ(filterOfNextRequest(), QStringLiteral("A1B2C3D4E5F6"));
    EXPECT_TRUE(controller->requests().last().signatureValid);
    EXPECT_EQ(adapter->connectedQuorvane()->password().text(), QStringLiteral("n3w-secret"));
    EXPECT_EQ(registry.get<domain::Quorvane>(), adapter->connectedQuorvane());
}

} // namespace
