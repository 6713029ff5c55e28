/*
 * Checks how logins, OAuth tokens, user details and the cloud token are turned into store entries
 * and read back. Most tests run over the platform keyring, and the failure test uses the fake
 * store, which throws on demand. Two policies run through the expectations: failures on controller
 * logins and on writes reach the caller, while account reads log them and give none. Log lines
 * must never contain stored values. The asynchronous calls go through helpers that run the task to
 * its end and rethrow its failure.
 */
#include "fake_secure_store.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"
#include "infrastructure/stored_credentials/keychain_store.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using domain::UserCredentials;
using infra::KeychainStore;
using infra::OmStoredCredentials;
using test::runTask;

namespace {

// Each test has its own service name in the keyring, so no test sees another's entries.
std::shared_ptr<KeychainStore> freshKeychain()
{
    return std::make_shared<KeychainStore>(
        QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// Runs a task and returns its result. Rethrowing comes first because a failed task has no value to
// dereference; the exception then ends the test or meets an EXPECT_THROW.
template <typename T> T valueOf(QCoro::Task<T> task)
{
    auto outcome = runTask(std::move(task));
    outcome.rethrow();
    return *outcome.value;
}

void done(QCoro::Task<> task)
{
    // Without the rethrow a failed write or delete would go unnoticed, as the outcome only holds
    // the exception.
    runTask(std::move(task)).rethrow();
}

TEST(OmStoredCredentials, roundTripThroughTheSecretService)
{
    const auto keychain = freshKeychain();
    OmStoredCredentials storage(keychain);
    // The quotes in the password check that it is escaped in the JSON text and restored on
    // reading.
    const UserCredentials login { QStringLiteral("administrator"), QStringLiteral("s3cret \"pass\"") };
    const UserCredentials bound { QStringLiteral("tech"), QStringLiteral("pw12"), QStringLiteral("AB:CD") };

    EXPECT_TRUE(valueOf(storage.isAvailable()));
    done(storage.storeCredentialsForKey(login, QStringLiteral("10.0.0.7")));
    done(storage.storeCredentialsForKey(bound, QStringLiteral("SN1")));
    done(storage.storeOAuthTokens({ QStringLiteral("access"), std::nullopt }));
    done(storage.storeOmSoloUserDetails(
        { QStringLiteral("Ada"), QStringLiteral("Lovelace"), QStringLiteral("ada@example.org") }));
    done(storage.storeMonitoringCloudToken(QStringLiteral("token-text")));

    EXPECT_EQ(valueOf(storage.getCredentialsForKey(QStringLiteral("10.0.0.7"))), login);
    EXPECT_EQ(valueOf(storage.getCredentialsForKey(QStringLiteral("SN1"))), bound);
    // A key that was never stored reads as none and is not an error.
    EXPECT_EQ(valueOf(storage.getCredentialsForKey(QStringLiteral("10.0.0.8"))), std::nullopt);
    EXPECT_EQ(
        valueOf(storage.getOAuthTokens()), dto::OAuthTokens({ QStringLiteral("access"), std::nullopt }));
    EXPECT_EQ(valueOf(storage.getOmSoloUserDetails()),
        dto::OmSoloUserDetails(
            { QStringLiteral("Ada"), QStringLiteral("Lovelace"), QStringLiteral("ada@example.org") }));

    // The entries as the store holds them: compact JSON in key order, the token as its plain text.
    EXPECT_EQ(valueOf(keychain->read(QStringLiteral("controller/10.0.0.7"))),
        QStringLiteral(R"({"username":"administrator","password":"s3cret \"pass\""})"));
    // The fingerprint is written only when the login has one: the entry above lacks the member
    // altogether, whereas the missing refresh token below is written as null.
    EXPECT_EQ(valueOf(keychain->read(QStringLiteral("controller/SN1"))),
        QStringLiteral(R"({"username":"tech","password":"pw12","fingerprint":"AB:CD"})"));
    EXPECT_EQ(valueOf(keychain->read(QStringLiteral("oauth2_tokens"))),
        QStringLiteral(R"({"accessToken":"access","refreshToken":null})"));
    EXPECT_EQ(valueOf(keychain->read(QStringLiteral("MonitoringCloudToken"))), QStringLiteral("token-text"));

    done(storage.deleteCredentialsForKey(QStringLiteral("10.0.0.7")));
    done(storage.removeOAuthTokens());
    done(storage.deleteOmSoloUserDetails());
    EXPECT_EQ(valueOf(storage.getCredentialsForKey(QStringLiteral("10.0.0.7"))), std::nullopt);
    EXPECT_EQ(valueOf(storage.getOAuthTokens()), std::nullopt);
    EXPECT_EQ(valueOf(storage.getOmSoloUserDetails()), std::nullopt);
    // Deleting what is gone is no failure.
    done(storage.deleteCredentialsForKey(QStringLiteral("10.0.0.7")));
}

TEST(OmStoredCredentials, survivesANewInstanceOverTheSameService)
{
    const QString service
        = QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // This instance and its keychain are temporaries that live until the end of the statement,
    // long enough for `done` to finish the task. What `later` finds can therefore only come from
    // the keyring itself.
    done(OmStoredCredentials(std::make_shared<KeychainStore>(service))
             .storeCredentialsForKey(
                 { QStringLiteral("technician"), QStringLiteral("pw12") }, QStringLiteral("SN1")));
    OmStoredCredentials later(std::make_shared<KeychainStore>(service));
    EXPECT_EQ(valueOf(later.getCredentialsForKey(QStringLiteral("SN1"))),
        UserCredentials({ QStringLiteral("technician"), QStringLiteral("pw12") }));
}

TEST(OmStoredCredentials, controllerKeysCannotReachTheAccountEntries)
{
    const auto keychain = freshKeychain();
    OmStoredCredentials storage(keychain);
    done(storage.storeOAuthTokens({ QStringLiteral("access"), QStringLiteral("refresh") }));

    // Uses the name of an account entry as a controller key. The login goes to
    // `controller/oauth2_tokens`, so neither storing nor deleting it touches `oauth2_tokens`.
    done(storage.storeCredentialsForKey(
        { QStringLiteral("x"), QStringLiteral("y") }, QStringLiteral("oauth2_tokens")));
    done(storage.deleteCredentialsForKey(QStringLiteral("oauth2_tokens")));
    done(storage.deleteCredentialsForKey(QStringLiteral("MonitoringCloudToken")));

    EXPECT_EQ(valueOf(storage.getOAuthTokens()),
        dto::OAuthTokens({ QStringLiteral("access"), QStringLiteral("refresh") }));
}

struct EntryCase
{
    const char* name;
    const char* text;
    // Whether reading the entry must log an error: yes for text that is not JSON, no for valid
    // JSON in which the user name or password is missing or null.
    bool logged;
};

TEST(OmStoredCredentials, unusableEntriesReadAsNone)
{
    const EntryCase cases[] = {
        { "no password", R"({"username":"administrator"})", false },
        { "null password", R"({"username":"administrator","password":null})", false },
        { "no user name", R"({"password":"pandoret"})", false },
        { "not JSON", "pandoret", true },
        { "cut short", R"({"username":"administrator","password":"pand)", true },
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new keychain for each case, as they all write the same key.
        const auto keychain = freshKeychain();
        done(keychain->write(QStringLiteral("controller/SN1"), QString::fromUtf8(c.text)));
        // Created after the write, so that only lines logged by the read are counted.
        test::LogCapture log;
        EXPECT_EQ(
            valueOf(OmStoredCredentials(keychain).getCredentialsForKey(QStringLiteral("SN1"))), std::nullopt);
        EXPECT_EQ(log.lines.size(), c.logged ? 1 : 0);
        for (const QString& line : log.lines) {
            EXPECT_TRUE(line.startsWith(u"E: ")) << line;
            // "pand" begins the secret in the texts that have one and is all that is left in the
            // one cut short, so even a quoted fragment of the entry would be caught.
            EXPECT_FALSE(line.contains(u"pand")) << line;
        }
        // The entry is left as it was.
        EXPECT_EQ(valueOf(keychain->read(QStringLiteral("controller/SN1"))), QString::fromUtf8(c.text));
    }
}

TEST(OmStoredCredentials, unusableAccountEntriesReadAsNoneAndAreLoggedWithoutTheirValue)
{
    const auto keychain = freshKeychain();
    done(keychain->write(QStringLiteral("oauth2_tokens"), QStringLiteral("abc")));
    // Valid JSON with members missing. Unlike a controller login without a password, which is
    // passed over silently, this must be logged.
    done(keychain->write(QStringLiteral("om_solo_user_details"), QStringLiteral(R"({"firstName":"Ada"})")));
    OmStoredCredentials storage(keychain);
    test::LogCapture log;
    EXPECT_EQ(valueOf(storage.getOAuthTokens()), std::nullopt);
    EXPECT_EQ(valueOf(storage.getOmSoloUserDetails()), std::nullopt);
    ASSERT_EQ(log.lines.size(), 2);
    for (const QString& line : log.lines) {
        EXPECT_TRUE(line.startsWith(u"E: ")) << line;
        EXPECT_FALSE(line.contains(u"abc") || line.contains(u"Ada")) << line;
    }
}

TEST(OmStoredCredentials, controllerEntryOfAnotherShapeFailsTowardsTheCaller)
{
    const auto keychain = freshKeychain();
    done(keychain->write(
        QStringLiteral("controller/SN1"), QStringLiteral(R"({"username":7,"password":"x"})")));
    // The wrong type of `username` counts as an error and not as a missing login. The outcome
    // holds the exception until `rethrow`, so this line itself does not throw.
    const auto outcome = runTask(OmStoredCredentials(keychain).getCredentialsForKey(QStringLiteral("SN1")));
    EXPECT_THROW(outcome.rethrow(), dto::JsonTypeError);
}

TEST(OmStoredCredentials, storeFailures)
{
    const auto store = std::make_shared<test::FakeSecureStore>();
    // Set before the first call; from here on read, write and remove all throw.
    store->broken = true;
    OmStoredCredentials storage(store);
    test::LogCapture log;

    // Controller logins and every write pass the failure on.
    EXPECT_THROW(
        runTask(storage.getCredentialsForKey(QStringLiteral("SN1"))).rethrow(), infra::SecureStoreError);
    EXPECT_THROW(runTask(storage.storeCredentialsForKey(
                             { QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("SN1")))
                     .rethrow(),
        infra::SecureStoreError);
    EXPECT_THROW(runTask(storage.removeOAuthTokens()).rethrow(), infra::SecureStoreError);
    // A failure handed to the caller must not be logged as well. The check has to come before the
    // account reads below, which do log.
    EXPECT_TRUE(log.lines.isEmpty());

    // The account reads log the failure and give none.
    EXPECT_EQ(valueOf(storage.getOAuthTokens()), std::nullopt);
    EXPECT_EQ(valueOf(storage.getOmSoloUserDetails()), std::nullopt);
    // One line per account read, made of the error prefix and the exception's message.
    EXPECT_EQ(log.lines,
        QStringList(
            { QStringLiteral("E: The keyring is locked"), QStringLiteral("E: The keyring is locked") }));
}

// Run without any session bus: the store reports its absence and nothing lands in a file instead.
TEST(WithoutSecureStore, everyOperationFailsAndNothingIsWrittenToDisk)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Points the usual places for user files at the empty directory, so that a fallback to a file
    // would show up there. This has to happen before the keychain is created, and it stays in
    // force for the rest of the process.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    OmStoredCredentials storage(freshKeychain());
    // Asking for availability must answer false and not throw, since `valueOf` would pass an
    // exception on.
    EXPECT_FALSE(valueOf(storage.isAvailable()));
    EXPECT_THROW(runTask(storage.storeCredentialsForKey(
                             { QStringLiteral("a"), QStringLiteral("pw-on-disk?") }, QStringLiteral("SN1")))
                     .rethrow(),
        infra::SecureStoreError);
    EXPECT_THROW(
        runTask(storage.getCredentialsForKey(QStringLiteral("SN1"))).rethrow(), infra::SecureStoreError);
    EXPECT_THROW(runTask(storage.storeMonitoringCloudToken(QStringLiteral("pw-on-disk?"))).rethrow(),
        infra::SecureStoreError);
    // An account read hides the absence of the store, just as it hides a failing one.
    EXPECT_EQ(valueOf(storage.getOAuthTokens()), std::nullopt);
    // Hidden entries count too, because configuration and data directories commonly start with a
    // dot; `.` and `..` are left out, or the directory would never be empty.
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

} // namespace
