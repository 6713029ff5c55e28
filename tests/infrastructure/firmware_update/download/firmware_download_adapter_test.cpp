#include "domain/quorvane_system/firmware_update/firmware_error_exception.h"
#include "infrastructure/firmware_update/firmware_download_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "support/cloud/cloud_account.h"
#include "support/firmware/firmware_package.h"
#include "support/firmware/firmware_printers.h"
#include "support/fixture_bundle.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using domain::FirmwareEdition;
using test::FirmwarePackage;
using test::valueOf;
using test::cloud::CloudAccount;
using test::cloud::PortalSimulator;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A logged-in cloud account, a documents folder of its own and the adapter over both.
class FirmwareDownloadTest : public ::testing::Test
{
protected:
    FirmwareDownloadTest()
        : documents(std::make_shared<infra::DocumentsFirmwareFilesHelper>(root.path()))
        , storage(std::make_shared<infra::LocalFirmwareStorage>(documents,
              std::make_shared<infra::AssetFirmwareFilesHelper>(
                  std::make_shared<test::FixtureBundle>(QList<std::pair<QString, QByteArray>> {})),
              infra::FirmwareArchiveUnpacker(1024 * 1024)))
        , caller(account.newCaller())
        , adapter(std::make_shared<infra::RestOmbrixSoloApi>(caller, account.settings), storage)
    {
        account.logIn(*caller);
        subscription = adapter.progress().listen([this](const int& percent) { progress.append(percent); });
    }

    // Starts the download; true when it was refused at once (then `errors` holds that failure).
    bool start(FirmwareEdition edition)
    {
        auto onError = [this](std::exception_ptr error) { errors.append(error); };
        const auto outcome = test::runTask(adapter.downloadLatestFirmware(edition, onError));
        if (outcome.threw())
            errors.append(outcome.error);
        return outcome.threw();
    }
    bool finished() const { return !errors.isEmpty() || progress.contains(100); }
    QDir downloads(FirmwareEdition edition) const { return QDir(documents->getDownloadDirectory(edition)); }

    QTemporaryDir root;
    CloudAccount account;
    std::shared_ptr<infra::DocumentsFirmwareFilesHelper> documents;
    std::shared_ptr<infra::LocalFirmwareStorage> storage;
    std::shared_ptr<infra::OAuth2RestCaller> caller;
    infra::FirmwareDownloadAdapter adapter;
    foundation::StreamSubscription subscription;
    QList<int> progress;
    QList<std::exception_ptr> errors;
};

void expectDownloadError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::FirmwareErrorException& failure) {
        EXPECT_EQ(failure.error(), domain::FirmwareError::downloadError);
    } catch (...) {
        ADD_FAILURE() << "not a FirmwareErrorException";
    }
}

TEST_F(FirmwareDownloadTest, ThePortalsPackageReplacesTheDownloadedOne)
{
    for (const bool announcesLength : { true, false }) {
        SCOPED_TRACE(announcesLength ? "with Content-Length" : "without Content-Length");
        progress.clear();
        FirmwarePackage::generate("1.16.0-rc1").writeInto(downloads(FirmwareEdition::wifi).path());
        const auto package = FirmwarePackage::generate("1.16.0-rc4", { 400000, 300000 });
        account.portal.setFirmware(
            "orvo", { "1.16.0-rc4", package.zip().build(), announcesLength, {}, false });

        EXPECT_EQ(valueOf(adapter.getRemoteVersion(FirmwareEdition::wifi)).toString(), "1.16.0-rc4");
        EXPECT_FALSE(start(FirmwareEdition::wifi));
        ASSERT_TRUE(test::waitUntil([this] { return finished(); }));
        EXPECT_TRUE(errors.isEmpty());
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), 100);
        EXPECT_EQ(progress.count(100), 1);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        // How many chunks the archive comes in is the network's affair; the transfer's last report is capped.
        if (announcesLength) {
            ASSERT_GE(progress.size(), 2);
            EXPECT_EQ(progress[progress.size() - 2], 99);
        }
        EXPECT_EQ(downloads(FirmwareEdition::wifi).entryList(QDir::Files).size(), package.files.size());
        for (const auto& [name, bytes] : package.files)
            EXPECT_EQ(readAll(downloads(FirmwareEdition::wifi).filePath(name)), bytes);
        const domain::Firmware chosen = valueOf(storage->getFirmware(FirmwareEdition::wifi));
        EXPECT_EQ(chosen.version().toString(), "1.16.0-rc4");
        EXPECT_TRUE(chosen.jsonFileUri().endsWith(
            QStringLiteral("/firmware/downloads/wifi/") + package.descriptionName()));
    }
    const auto requests = account.portal.server().requestsTo("/api/v1/orvo/firmware/version/download");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.first().header("authorization").startsWith("Bearer "));
}

struct FailureCase
{
    const char* name;
    std::optional<PortalSimulator::FirmwareRelease> release;
    bool refusedAtOnce;
};

TEST_F(FirmwareDownloadTest, EveryFailureReachesTheCallerOnceAndKeepsTheOldPackage)
{
    const auto fresh = FirmwarePackage::generate("1.16.0-rc4", { 200000 });
    const QByteArray archive = fresh.zip().build();
    const std::vector<FailureCase> cases {
        { "no firmware on the portal (404)", std::nullopt, true },
        { "truncated transfer",
            PortalSimulator::FirmwareRelease { "1.16.0-rc4", archive, true, 100000, false }, false },
        { "no zip", PortalSimulator::FirmwareRelease { "1.16.0-rc4", QByteArray(5000, 'z'), true, {}, false },
            false },
        { "entry leaving the folder",
            PortalSimulator::FirmwareRelease {
                "1.16.0-rc4", fresh.zip().file("../quorvane.raucb.part-zz", "x").build(), false, {}, false },
            false },
        { "oversized entry",
            PortalSimulator::FirmwareRelease { "1.16.0-rc4",
                fresh.zip().file("quorvane.raucb.part-zz", QByteArray(1024 * 1024 + 1, 'o')).build(), true,
                {}, false },
            false },
    };
    const auto old = FirmwarePackage::generate("1.16.0-rc1");
    old.writeInto(downloads(FirmwareEdition::apex).path());
    for (const FailureCase& row : cases) {
        SCOPED_TRACE(row.name);
        errors.clear();
        progress.clear();
        if (row.release)
            account.portal.setFirmware("apex", *row.release);
        EXPECT_EQ(start(FirmwareEdition::apex), row.refusedAtOnce);
        ASSERT_TRUE(test::waitUntil([this] { return finished(); }));
        test::spinEventLoop(std::chrono::milliseconds(50));
        ASSERT_EQ(errors.size(), 1);
        expectDownloadError(errors.first());
        EXPECT_FALSE(progress.contains(100));
        EXPECT_EQ(downloads(FirmwareEdition::apex).entryList(QDir::Files).size(), old.files.size());
        for (const auto& [name, bytes] : old.files)
            EXPECT_EQ(readAll(downloads(FirmwareEdition::apex).filePath(name)), bytes);
        EXPECT_FALSE(QFile::exists(root.filePath("quorvane.raucb.part-zz")));
        EXPECT_FALSE(QFile::exists(root.filePath("firmware/staging/quorvane.raucb.part-zz")));
    }
}

TEST_F(FirmwareDownloadTest, ACancelledTransferReportsNothingAndTheNextStartsAfresh)
{
    const auto package = FirmwarePackage::generate("1.16.0-rc4", { 200000 });
    const QByteArray archive = package.zip().build();
    account.portal.setFirmware("apex", { "1.16.0-rc4", archive, true, 60000, true });
    EXPECT_FALSE(start(FirmwareEdition::apex));
    ASSERT_TRUE(test::waitUntil([this] { return !progress.isEmpty(); }));
    EXPECT_FALSE(test::runTask(adapter.cancelDownload()).threw());
    test::spinEventLoop(std::chrono::milliseconds(200));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(progress.contains(100));
    EXPECT_TRUE(downloads(FirmwareEdition::apex).entryList(QDir::Files).isEmpty());

    progress.clear();
    account.portal.setFirmware("apex", { "1.16.0-rc4", archive, true, {}, false });
    EXPECT_FALSE(start(FirmwareEdition::apex));
    ASSERT_TRUE(test::waitUntil([this] { return finished(); }));
    EXPECT_TRUE(errors.isEmpty());
    for (const auto& [name, bytes] : package.files)
        EXPECT_EQ(readAll(downloads(FirmwareEdition::apex).filePath(name)), bytes);
}

struct VersionCase
{
    const char* name;
    std::optional<QByteArray> body;
    int status;
    std::optional<QString> version;
};

TEST_F(FirmwareDownloadTest, ThePortalsVersionAnswers)
{
    const std::vector<VersionCase> cases {
        { "a version", "\"1.17.2-rc1_44\"", 200, "1.17.2-rc1" },
        { "null", "null", 200, QStringLiteral("0.0.0-rc0") },
        { "empty text", "\"\"", 200, QStringLiteral("0.0.0-rc0") },
        { "not found", "{}", 404, QStringLiteral("0.0.0-rc0") },
        { "server error", "{}", 500, std::nullopt },
        { "an object", "{\"version\":\"1.0.0\"}", 200, std::nullopt },
        { "no JSON", "<html>", 200, std::nullopt },
    };
    auto answer = std::make_shared<test::cloud::CloudServer::Reply>();
    account.portal.server().route("GET", QStringLiteral("/api/v1/apex/firmware/version"),
        [answer](const test::cloud::CloudServer::Request&) { return *answer; });
    for (const VersionCase& row : cases) {
        SCOPED_TRACE(row.name);
        *answer = test::cloud::CloudServer::Reply::with(row.status, *row.body);
        const auto outcome = test::runTask(adapter.getRemoteVersion(FirmwareEdition::apex));
        if (!row.version) {
            ASSERT_TRUE(outcome.threw());
            expectDownloadError(outcome.error);
            continue;
        }
        ASSERT_FALSE(outcome.threw());
        EXPECT_EQ(outcome.value->toString(), *row.version);
        EXPECT_EQ(outcome.value->edition(),
            row.status == 200 && row.name == std::string("a version") ? FirmwareEdition::apex
                                                                      : FirmwareEdition::unknown);
    }
    caller->deleteClient();
    expectDownloadError(test::runTask(adapter.getRemoteVersion(FirmwareEdition::apex)).error);
    expectDownloadError(test::runTask(adapter.getRemoteVersion(FirmwareEdition::unknown)).error);
    EXPECT_TRUE(start(FirmwareEdition::unknown));
}

} // namespace
