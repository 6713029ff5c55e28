#include "support/controller/transport_fixture.h"

#include "foundation/async/time_source.h"
#include "infrastructure/quorvane_connection/untrusted_certificate_error.h"
#include "infrastructure/rest_api/rest_caller/backup_download.h"
#include "support/run_task.h"

namespace {

using infra::RequestType;

class ImpostorControllerTest : public test::TransportFixture
{
protected:
    ImpostorControllerTest()
        : TransportFixture(test::TestCertificate::other())
    {
    }
};

TEST_F(ImpostorControllerTest, ChangedCertificateEndsTheFirstRequestAtItsFirstHandshake)
{
    logIn();

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest")));

    try {
        outcome.rethrow();
        ADD_FAILURE() << "answered";
    } catch (const infra::UntrustedCertificateError& error) {
        EXPECT_EQ(error.fingerprint(), test::TestCertificate::other().fingerprint);
        EXPECT_EQ(error.pinnedFingerprint(), test::TestCertificate::primary().fingerprint);
    }
    EXPECT_TRUE(controller->requests().empty());
    EXPECT_EQ(controller->connectionCount(), 1);
}

class SessionCertificateTest : public test::TransportFixture
{
};

TEST_F(SessionCertificateTest, CertificateChangedDuringASessionFailsTheRequestBeforeAnythingSignedIsSent)
{
    const foundation::TimeSource::ScopedScale fast(0.05);
    logIn();
    ASSERT_EQ(
        test::runTask(caller->request(RequestType::get, QStringLiteral("rest"))).value->statusCode, 404);
    const qsizetype received = controller->requests().size();
    const int connections = controller->connectionCount();
    controller->presentCertificate(test::TestCertificate::other());
    caller->resetClient();
    infra::RequestOptions rename;
    rename.body = QStringLiteral("{\"hostname\":\"x\"}");

    const auto outcome
        = test::runTask(caller->request(RequestType::put, QStringLiteral("rest/system/hostname"), rename));

    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(outcome.value->statusCode, 408);
    EXPECT_EQ(controller->requests().size(), received);
    EXPECT_EQ(controller->connectionCount(), connections + 3);
}

TEST_F(ImpostorControllerTest, BackupTransfersAreRefusedToo)
{
    logIn();
    controller->setBackupArchive(QStringLiteral("b1.tar.gz"), QByteArrayLiteral("archive"));

    EXPECT_EQ(test::runTask(
                  caller->downloadBackup(QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz")))
                  .value,
        std::shared_ptr<infra::BackupDownload>());
    EXPECT_EQ(test::runTask(caller->uploadBackup(QByteArrayLiteral("archive"))).value, false);
    EXPECT_TRUE(controller->requests().empty());
}

TEST_F(ImpostorControllerTest, ControllerWithoutPinIsReportedWithItsFingerprint)
{
    pins->forget(controller->host());
    logIn();

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    ASSERT_TRUE(outcome.threw());
    try {
        outcome.rethrow();
    } catch (const infra::UntrustedCertificateError& error) {
        EXPECT_EQ(error.fingerprint(), test::TestCertificate::other().fingerprint);
        EXPECT_EQ(error.host(), controller->host());
        EXPECT_FALSE(error.pinned());
    }
    EXPECT_TRUE(controller->requests().empty());
    EXPECT_EQ(controller->connectionCount(), 1);

    pins->pin(controller->host(), test::TestCertificate::other().fingerprint);
    caller->resetClient();
    EXPECT_EQ(
        test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system"))).value->statusCode,
        404);
}

// A well-formed SHA-256 fingerprint: 32 times the pair `pair`.
QString fingerprintOf(const char* pair)
{
    QStringList pairs;
    for (int i = 0; i < 32; ++i)
        pairs.append(QString::fromLatin1(pair));
    return pairs.join(u':');
}

TEST(CertificatePinStoreTest, PinsAreKeptPerHostAndSurviveANewStoreOnTheSamePreferences)
{
    auto preferences
        = std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>());
    infra::CertificatePinStore pins(preferences);
    pins.pin(QStringLiteral("10.0.0.5"), fingerprintOf("aa"));
    pins.pin(QStringLiteral("10.0.0.6"), fingerprintOf("CC"));
    pins.pin(QStringLiteral("10.0.0.5"), fingerprintOf("EE"));

    const infra::CertificatePinStore reopened(preferences);
    EXPECT_EQ(reopened.pinnedFingerprint(QStringLiteral("10.0.0.5")), fingerprintOf("EE"));
    EXPECT_EQ(reopened.pinnedFingerprint(QStringLiteral("10.0.0.6")), fingerprintOf("CC"));
    EXPECT_EQ(reopened.pinnedFingerprint(QStringLiteral("10.0.0.50")), std::nullopt);

    pins.forget(QStringLiteral("10.0.0.5"));
    EXPECT_EQ(reopened.pinnedFingerprint(QStringLiteral("10.0.0.5")), std::nullopt);
    EXPECT_EQ(reopened.pinnedFingerprint(QStringLiteral("10.0.0.6")), fingerprintOf("CC"));
}

// Release builds check too: a pin that could never match, or that would corrupt the stored entries, is
// refused and the pin held before stays.
TEST(CertificatePinStoreTest, RefusesAMalformedPinAndKeepsTheOneHeld)
{
    infra::CertificatePinStore pins(
        std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>()));
    const QString host = QStringLiteral("10.0.0.5");
    pins.pin(host, fingerprintOf("AB"));
    const QString shortByOne = fingerprintOf("AB").left(92);
    const std::pair<QString, QString> refused[] = {
        { host, QString() },
        { host, QStringLiteral("aa:bb") },
        { host, shortByOne },
        { host, fingerprintOf("AB") + QStringLiteral(":AB") },
        { host, fingerprintOf("AB").replace(0, 2, QStringLiteral("G0")) },
        { host, fingerprintOf("AB").replace(2, 1, u' ') },
        { QString(), fingerprintOf("CD") },
        { QStringLiteral("10.0.0.5 x"), fingerprintOf("CD") },
    };
    for (const auto& [pinnedHost, fingerprint] : refused) {
        SCOPED_TRACE(testing::PrintToString(fingerprint));
        EXPECT_THROW(pins.pin(pinnedHost, fingerprint), std::invalid_argument);
    }
    EXPECT_EQ(pins.pinnedFingerprint(host), fingerprintOf("AB"));
}

} // namespace
