/*
 * Exercises ConnectionPreferences over in-memory preferences, a fake secure store and a real pin
 * store. Typed addresses and completions must land in the preferences, logins in the secure store
 * under `controller/` plus the address or serial number. A saved login carries the certificate
 * fingerprint pinned to the address at that moment, and a later read gives the password only while
 * the same pin holds. The tests therefore depend on the order of pinning, saving and reading, and
 * they look into the shared store directly to see what was kept.
 */
#include "fake_secure_store.h"
#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

using domain::QuorvaneAdvertisement;
using domain::UserCredentials;
using infra::ConnectionPreferences;
using test::runTask;

namespace {

// A SHA-256 fingerprint made of one hex pair repeated.
QString fingerprintOf(const char* pair)
{
    // Joins 32 pairs with 31 colons: "A1" gives "A1:A1:...:A1", 95 characters long.
    return QStringList(32, QString::fromLatin1(pair)).join(u':');
}

class ConnectionPreferencesTest : public ::testing::Test
{
protected:
    // The pin store and the connection share this object, and the tests also read it directly to
    // check what was written.
    std::shared_ptr<infra::SharedPrefs> preferences
        = std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>());
    std::shared_ptr<test::FakeSecureStore> store = std::make_shared<test::FakeSecureStore>();
    std::shared_ptr<infra::CertificatePinStore> pins
        = std::make_shared<infra::CertificatePinStore>(preferences);
    // Must stay below the three members it is built from, since members are initialised in the
    // order of their declaration.
    ConnectionPreferences connection { preferences, std::make_shared<infra::OmStoredCredentials>(store),
        pins };

    static QuorvaneAdvertisement advertised(const QString& serial)
    {
        // The address is the same for any serial number, so a test that needs a fingerprint for an
        // advertised controller pins 10.0.0.9.
        return QuorvaneAdvertisement({ .ip = QStringLiteral("10.0.0.9"), .serialNumber = serial });
    }
    std::optional<UserCredentials> credentialsFor(const QuorvaneAdvertisement& advertisement)
    {
        // Dereferences the outcome without rethrowing, so it fits only reads that are expected to
        // succeed; an absent login is still a value, namely nullopt.
        return *runTask(connection.getCredentialsForAdvertisement(advertisement)).value;
    }
};

TEST_F(ConnectionPreferencesTest, remembersTheTypedAddressAndTheCompletionsInThePreferences)
{
    EXPECT_EQ(connection.lastManualConnectedAddress(), std::nullopt);
    EXPECT_EQ(*runTask(connection.getIpAutoCompleteOptions()).value, std::nullopt);

    runTask(connection.setLastManualConnectedAddress(QStringLiteral("10.0.0.7")));
    runTask(connection.storeIpAutoCompleteOptions(QStringLiteral(R"({"options":["10.0.0.7"]})")));

    // Reads the key by its literal name, so renaming it in the code, which would lose addresses
    // already saved, fails here.
    EXPECT_EQ(
        preferences->get<QString>(QStringLiteral("LastManualConnectedAddress")), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(connection.lastManualConnectedAddress(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(
        *runTask(connection.getIpAutoCompleteOptions()).value, QStringLiteral(R"({"options":["10.0.0.7"]})"));
    // Neither the address nor the completions may go to the secure store.
    EXPECT_TRUE(store->entries.isEmpty());
}

TEST_F(ConnectionPreferencesTest, keepsLoginsByIpAndBySerialNumber)
{
    // The two addresses get different pins, so a login bound to the wrong address would show up as
    // a swapped fingerprint below.
    pins->pin(QStringLiteral("10.0.0.9"), fingerprintOf("A1"));
    pins->pin(QStringLiteral("10.0.0.7"), fingerprintOf("C3"));
    runTask(connection.saveCredentialsForIpAddress(
        QStringLiteral("10.0.0.7"), QStringLiteral("admin"), QStringLiteral("pw1234")));
    runTask(connection.saveCredentialsForAdvertisement(
        advertised(QStringLiteral("A1B2C3")), QStringLiteral("tech"), QStringLiteral("pw5678")));

    // QMap returns its keys sorted, and digits come before letters, so the address entry is first
    // whatever the order of saving.
    EXPECT_EQ(store->entries.keys(),
        QStringList({ QStringLiteral("controller/10.0.0.7"), QStringLiteral("controller/A1B2C3") }));
    EXPECT_EQ(*runTask(connection.getCredentialsForIpAddress(QStringLiteral("10.0.0.7"))).value,
        UserCredentials({ QStringLiteral("admin"), QStringLiteral("pw1234"), fingerprintOf("C3") }));
    EXPECT_EQ(credentialsFor(advertised(QStringLiteral("A1B2C3"))),
        UserCredentials({ QStringLiteral("tech"), QStringLiteral("pw5678"), fingerprintOf("A1") }));

    runTask(connection.deleteCredentialsForIpAddress(QStringLiteral("10.0.0.7")));
    runTask(connection.deleteCredentialsForAdvertisement(advertised(QStringLiteral("A1B2C3"))));
    EXPECT_TRUE(store->entries.isEmpty());
}

// Neither a typed address nor a serial number names one controller: controllers of one kind share their
// default addresses, and a serial number is only a claim. A password goes only to the address pinned to
// the certificate its login met.
TEST_F(ConnectionPreferencesTest, passwordOnlyWhileTheAddressKeepsTheLoginsCertificate)
{
    // One way of keying a login, as a pair of save and read, so that both ways go through the same
    // table of cases. The two use different entries in the store, even though they concern the
    // same address.
    struct Path
    {
        const char* name;
        std::function<void(ConnectionPreferences&)> save;
        std::function<std::optional<UserCredentials>(ConnectionPreferences&)> read;
    };
    const QuorvaneAdvertisement found(
        { .ip = QStringLiteral("192.168.193.1"), .serialNumber = QStringLiteral("A1B2C3") });
    const std::initializer_list<Path> paths {
        { "typed address",
            [](ConnectionPreferences& connection) {
                runTask(connection.saveCredentialsForIpAddress(
                    QStringLiteral("192.168.193.1"), QStringLiteral("tech"), QStringLiteral("pw5678")));
            },
            [](ConnectionPreferences& connection) {
                return *runTask(connection.getCredentialsForIpAddress(QStringLiteral("192.168.193.1"))).value;
            } },
        { "serial number",
            [found](ConnectionPreferences& connection) {
                runTask(connection.saveCredentialsForAdvertisement(
                    found, QStringLiteral("tech"), QStringLiteral("pw5678")));
            },
            [found](ConnectionPreferences& connection) {
                return *runTask(connection.getCredentialsForAdvertisement(found)).value;
            } },
    };
    // One sequence of pins around a login. For "controller B trusted at the address, then A again"
    // the login is saved under A1, the read under B2 gives "tech" without the password, and the
    // read under A1 gives "pw5678" again. A mismatch must therefore withhold the password without
    // deleting the entry.
    struct Case
    {
        const char* name;
        std::optional<QString> pinAtLogin;
        // The pins the address has, one after another, and whether each gives the password.
        QList<std::pair<std::optional<QString>, bool>> pinsLater;
    };
    const QString controllerA = fingerprintOf("A1");
    const QString controllerB = fingerprintOf("B2");
    for (const Path& path : paths) {
        // The rows share one fixture, so each save replaces what the row before left under the
        // same key. The last row relies on this: were the old entry with fingerprint A1 kept,
        // pinning A1 would wrongly give the password.
        for (const Case& row : std::initializer_list<Case> {
                 { "same certificate", controllerA, { { controllerA, true } } },
                 { "controller B trusted at the address, then A again", controllerA,
                     { { controllerB, false }, { controllerA, true } } },
                 { "pin forgotten since, then A again", controllerA,
                     { { std::nullopt, false }, { controllerA, true } } },
                 { "no pin at the login", std::nullopt, { { controllerA, false } } },
             }) {
            SCOPED_TRACE(std::string(path.name) + ": " + row.name);
            // No fingerprint means forgetting the pin, not leaving it alone; otherwise the pin
            // left by the previous row would still be there at the login.
            const auto pinAs = [this](const std::optional<QString>& fingerprint) {
                if (fingerprint)
                    pins->pin(QStringLiteral("192.168.193.1"), *fingerprint);
                else
                    pins->forget(QStringLiteral("192.168.193.1"));
            };
            pinAs(row.pinAtLogin);
            path.save(connection);
            for (const auto& [pin, passwordGiven] : row.pinsLater) {
                pinAs(pin);
                const auto stored = path.read(connection);
                // A withheld password is not a missing login: the entry must still be found so
                // that the user name can be offered. The assertion also guards the dereferences
                // below.
                ASSERT_TRUE(stored.has_value());
                EXPECT_EQ(stored->username, QStringLiteral("tech"));
                EXPECT_EQ(stored->password, passwordGiven ? QStringLiteral("pw5678") : QString());
            }
        }
    }
}

// Logins stored before they carried a fingerprint: the user name is still offered, the password only
// once a login with the pinned certificate has stored it again; the entries themselves stay.
TEST_F(ConnectionPreferencesTest, loginsStoredWithoutFingerprintGiveNoPasswordUntilTheNextLogin)
{
    const QString legacy = QStringLiteral(R"({"username":"tech","password":"pw5678"})");
    // Written straight into the store, because saving through the connection would add a
    // fingerprint once the address is pinned.
    store->entries.insert(QStringLiteral("controller/192.168.193.1"), legacy);
    store->entries.insert(QStringLiteral("controller/A1B2C3"), legacy);
    const QuorvaneAdvertisement found(
        { .ip = QStringLiteral("192.168.193.1"), .serialNumber = QStringLiteral("A1B2C3") });
    // Pinned before the first read, so the password is withheld for want of a fingerprint in the
    // entry and not for want of a pin.
    pins->pin(QStringLiteral("192.168.193.1"), fingerprintOf("A1"));

    const UserCredentials nameOnly { QStringLiteral("tech"), QString() };
    EXPECT_EQ(
        *runTask(connection.getCredentialsForIpAddress(QStringLiteral("192.168.193.1"))).value, nameOnly);
    EXPECT_EQ(credentialsFor(found), nameOnly);
    // Reading must not rewrite or drop an old entry.
    EXPECT_EQ(store->entries.value(QStringLiteral("controller/192.168.193.1")), legacy);
    EXPECT_EQ(store->entries.value(QStringLiteral("controller/A1B2C3")), legacy);

    runTask(connection.saveCredentialsForIpAddress(
        QStringLiteral("192.168.193.1"), QStringLiteral("tech"), QStringLiteral("pw5678")));
    runTask(
        connection.saveCredentialsForAdvertisement(found, QStringLiteral("tech"), QStringLiteral("pw5678")));
    const UserCredentials bound { QStringLiteral("tech"), QStringLiteral("pw5678"), fingerprintOf("A1") };
    EXPECT_EQ(*runTask(connection.getCredentialsForIpAddress(QStringLiteral("192.168.193.1"))).value, bound);
    EXPECT_EQ(credentialsFor(found), bound);
}

TEST_F(ConnectionPreferencesTest, rememberingNeedsAStoreThatAnswers)
{
    EXPECT_TRUE(*runTask(connection.canRememberCredentials()).value);
    // The fake now throws from read, write and remove, and the question must still be answered
    // with a plain false instead of passing the failure on.
    store->broken = true;
    EXPECT_FALSE(*runTask(connection.canRememberCredentials()).value);
}

// Every controller that advertises no serial number shares discovery's placeholder; one login kept for
// it would be offered to all of them.
TEST_F(ConnectionPreferencesTest, controllersWithoutOwnSerialNumberHaveNoStoredLogin)
{
    // Both keys are filled beforehand, so a result of nullopt shows that the lookup is refused and
    // not merely that nothing was found.
    store->entries.insert(
        QStringLiteral("controller/missing sn"), QStringLiteral(R"({"username":"a","password":"b"})"));
    store->entries.insert(
        QStringLiteral("controller/"), QStringLiteral(R"({"username":"a","password":"b"})"));
    // A copy taken before the loop. Comparing with it afterwards catches a save that overwrites an
    // entry as well as a delete that removes one.
    const auto before = store->entries;
    for (const QString& serial : { QStringLiteral("missing sn"), QString() }) {
        SCOPED_TRACE(serial);
        runTask(connection.saveCredentialsForAdvertisement(
            advertised(serial), QStringLiteral("x"), QStringLiteral("yyyy")));
        EXPECT_EQ(credentialsFor(advertised(serial)), std::nullopt);
        runTask(connection.deleteCredentialsForAdvertisement(advertised(serial)));
    }
    EXPECT_EQ(store->entries, before);
}

} // namespace
