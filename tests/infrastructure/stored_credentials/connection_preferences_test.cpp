#include "fake_secure_store.h"
#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using domain::QuorvaneAdvertisement;
using domain::UserCredentials;
using infra::ConnectionPreferences;
using test::runTask;

namespace {

// A SHA-256 fingerprint made of one hex pair repeated.
QString fingerprintOf(const char* pair)
{
    return QStringList(32, QString::fromLatin1(pair)).join(u':');
}

class ConnectionPreferencesTest : public ::testing::Test
{
protected:
    std::shared_ptr<infra::SharedPrefs> preferences
        = std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>());
    std::shared_ptr<test::FakeSecureStore> store = std::make_shared<test::FakeSecureStore>();
    std::shared_ptr<infra::CertificatePinStore> pins
        = std::make_shared<infra::CertificatePinStore>(preferences);
    ConnectionPreferences connection { preferences, std::make_shared<infra::OmStoredCredentials>(store),
        pins };

    static QuorvaneAdvertisement advertised(const QString& serial)
    {
        return QuorvaneAdvertisement({ .ip = QStringLiteral("10.0.0.9"), .serialNumber = serial });
    }
    std::optional<UserCredentials> credentialsFor(const QuorvaneAdvertisement& advertisement)
    {
        return *runTask(connection.getCredentialsForAdvertisement(advertisement)).value;
    }
};

TEST_F(ConnectionPreferencesTest, remembersTheTypedAddressAndTheCompletionsInThePreferences)
{
    EXPECT_EQ(connection.lastManualConnectedAddress(), std::nullopt);
    EXPECT_EQ(*runTask(connection.getIpAutoCompleteOptions()).value, std::nullopt);

    runTask(connection.setLastManualConnectedAddress(QStringLiteral("10.0.0.7")));
    runTask(connection.storeIpAutoCompleteOptions(QStringLiteral(R"({"options":["10.0.0.7"]})")));

    EXPECT_EQ(
        preferences->get<QString>(QStringLiteral("LastManualConnectedAddress")), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(connection.lastManualConnectedAddress(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(
        *runTask(connection.getIpAutoCompleteOptions()).value, QStringLiteral(R"({"options":["10.0.0.7"]})"));
    EXPECT_TRUE(store->entries.isEmpty());
}

TEST_F(ConnectionPreferencesTest, keepsLoginsByIpAndBySerialNumber)
{
    pins->pin(QStringLiteral("10.0.0.9"), fingerprintOf("A1"));
    runTask(connection.saveCredentialsForIpAddress(
        QStringLiteral("10.0.0.7"), QStringLiteral("admin"), QStringLiteral("pw1234")));
    runTask(connection.saveCredentialsForAdvertisement(
        advertised(QStringLiteral("A1B2C3")), QStringLiteral("tech"), QStringLiteral("pw5678")));

    EXPECT_EQ(store->entries.keys(),
        QStringList({ QStringLiteral("controller/10.0.0.7"), QStringLiteral("controller/A1B2C3") }));
    EXPECT_EQ(*runTask(connection.getCredentialsForIpAddress(QStringLiteral("10.0.0.7"))).value,
        UserCredentials({ QStringLiteral("admin"), QStringLiteral("pw1234") }));
    EXPECT_EQ(credentialsFor(advertised(QStringLiteral("A1B2C3"))),
        UserCredentials({ QStringLiteral("tech"), QStringLiteral("pw5678"), fingerprintOf("A1") }));

    runTask(connection.deleteCredentialsForIpAddress(QStringLiteral("10.0.0.7")));
    runTask(connection.deleteCredentialsForAdvertisement(advertised(QStringLiteral("A1B2C3"))));
    EXPECT_TRUE(store->entries.isEmpty());
}

// A serial number is only a claim: the password stored under it goes only to the address pinned to the
// certificate its login met.
TEST_F(ConnectionPreferencesTest, passwordUnderASerialNumberOnlyWhileTheAddressKeepsTheLoginsCertificate)
{
    struct Case
    {
        const char* name;
        std::optional<QString> pinAtLogin;
        std::optional<QString> pinNow;
        bool passwordGiven;
    };
    const QString first = fingerprintOf("A1");
    const QString other = fingerprintOf("B2");
    for (const Case& row : std::initializer_list<Case> {
             { "same certificate", first, first, true },
             { "other certificate now", first, other, false },
             { "pin forgotten since", first, std::nullopt, false },
             { "no pin at the login", std::nullopt, first, false },
         }) {
        SCOPED_TRACE(row.name);
        const auto pinAs = [this](const std::optional<QString>& fingerprint) {
            if (fingerprint)
                pins->pin(QStringLiteral("10.0.0.9"), *fingerprint);
            else
                pins->forget(QStringLiteral("10.0.0.9"));
        };
        pinAs(row.pinAtLogin);
        runTask(connection.saveCredentialsForAdvertisement(
            advertised(QStringLiteral("A1B2C3")), QStringLiteral("tech"), QStringLiteral("pw5678")));
        pinAs(row.pinNow);
        const auto stored = credentialsFor(advertised(QStringLiteral("A1B2C3")));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->username, QStringLiteral("tech"));
        EXPECT_EQ(stored->password, row.passwordGiven ? QStringLiteral("pw5678") : QString());
    }
}

TEST_F(ConnectionPreferencesTest, rememberingNeedsAStoreThatAnswers)
{
    EXPECT_TRUE(*runTask(connection.canRememberCredentials()).value);
    store->broken = true;
    EXPECT_FALSE(*runTask(connection.canRememberCredentials()).value);
}

// Every controller that advertises no serial number shares discovery's placeholder; one login kept for
// it would be offered to all of them.
TEST_F(ConnectionPreferencesTest, controllersWithoutOwnSerialNumberHaveNoStoredLogin)
{
    store->entries.insert(
        QStringLiteral("controller/missing sn"), QStringLiteral(R"({"username":"a","password":"b"})"));
    store->entries.insert(
        QStringLiteral("controller/"), QStringLiteral(R"({"username":"a","password":"b"})"));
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
