#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"

#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "infrastructure/firmware_update/firmware_download_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "support/cloud/cloud_account.h"
#include "support/firmware/firmware_package.h"
#include "support/fixture_bundle.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using app::FirmwareDownloadCubit;
using domain::FirmwareEdition;
using test::FirmwarePackage;
using test::cloud::CloudAccount;
using test::cloud::CloudServer;
using test::cloud::PortalSimulator;

const QString checking = QStringLiteral(
    "FirmwareDownloadState.checkingVersions(wifi: FirmwareAvailability(localVersion: _, remoteVersion: _, "
    "isNewer: false), apex: FirmwareAvailability(localVersion: _, remoteVersion: _, isNewer: false))");
const QString initial
    = QString(checking).replace(QStringLiteral("checkingVersions"), QStringLiteral("initial"));
const QString finished = QStringLiteral("FirmwareDownloadState.downloadFinished()");
const QString failed = QStringLiteral("FirmwareDownloadState.downloadOrInstallFailed()");

QString available(const char* localWifi, const char* remoteWifi, bool wifiNewer, const char* localApex,
    const char* remoteApex, bool apexNewer)
{
    const auto line = [](const char* local, const char* remote, bool newer) {
        return QStringLiteral("FirmwareAvailability(localVersion: %1, remoteVersion: %2, isNewer: %3)")
            .arg(QLatin1String(local), QLatin1String(remote),
                newer ? QStringLiteral("true") : QStringLiteral("false"));
    };
    return QStringLiteral("FirmwareDownloadState.availableVersions(wifi: %1, apex: %2)")
        .arg(line(localWifi, remoteWifi, wifiNewer), line(localApex, remoteApex, apexNewer));
}

// The application ships a Wi-Fi package; the portal offers a newer one and no Apex firmware.
class FirmwareDownloadCubitTest : public ::testing::Test
{
protected:
    FirmwareDownloadCubitTest()
        : shipped(FirmwarePackage::generate("1.15.1-rc7"))
        , offered(FirmwarePackage::generate("1.16.0-rc4", { 400000, 300000 }))
        , documents(std::make_shared<infra::DocumentsFirmwareFilesHelper>(root.path()))
        , storage(std::make_shared<infra::LocalFirmwareStorage>(documents,
              std::make_shared<infra::AssetFirmwareFilesHelper>(
                  std::make_shared<test::FixtureBundle>(assetsOf(shipped))),
              infra::FirmwareArchiveUnpacker(1024 * 1024)))
        , caller(account.newCaller())
        , cubit(std::make_shared<domain::QuorvaneFirmwareDownloadService>(storage,
              std::make_shared<infra::FirmwareDownloadAdapter>(
                  std::make_shared<infra::RestOmbrixSoloApi>(caller, account.settings), storage)))
    {
        account.logIn(*caller);
        EXPECT_FALSE(test::runTask(storage->copyFirmwareAssetsToApplicationDocuments()).threw());
        offer(offered.zip().build());
        account.portal.setFirmware("apex", { std::nullopt, {}, true, {}, false });
        m_states = cubit.stream().listen(
            [this](const app::FirmwareDownloadState& state) { states.append(state.toString()); });
    }

    static QList<std::pair<QString, QByteArray>> assetsOf(const FirmwarePackage& package)
    {
        QList<std::pair<QString, QByteArray>> files;
        for (const auto& [name, bytes] : package.files)
            files.append({ QStringLiteral("assets/firmware/wifi/quorvane/") + name, bytes });
        return files;
    }
    void offer(QByteArray archive, std::optional<qsizetype> sentBytes = {}, bool stalls = false)
    {
        account.portal.setFirmware(
            "orvo", { QStringLiteral("1.16.0-rc4"), std::move(archive), true, sentBytes, stalls });
    }
    QStringList takeStates()
    {
        test::spinEventLoop();
        return std::exchange(states, {});
    }
    void checkVersions() { EXPECT_FALSE(test::runTask(cubit.getAllAvailableVersions()).threw()); }
    void startWifiDownload() { EXPECT_FALSE(test::runTask(cubit.downloadLatestWifiFirmware()).threw()); }
    QStringList downloadedFiles() const
    {
        return QDir(documents->getDownloadDirectory(FirmwareEdition::wifi)).entryList(QDir::Files);
    }
    // Every file below the documents folder that is no package: partial archives and staging leftovers.
    QStringList strayFiles() const
    {
        QStringList stray;
        QDirIterator walk(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            if (path.contains(QStringLiteral("/staging/")) || path.endsWith(QStringLiteral(".zip")))
                stray.append(path);
        }
        return stray;
    }
    static bool isDownloading(const QString& state)
    {
        return state.startsWith(QStringLiteral("FirmwareDownloadState.downloading("));
    }

    QTemporaryDir root;
    CloudAccount account;
    FirmwarePackage shipped;
    FirmwarePackage offered;
    std::shared_ptr<infra::DocumentsFirmwareFilesHelper> documents;
    std::shared_ptr<infra::LocalFirmwareStorage> storage;
    std::shared_ptr<infra::OAuth2RestCaller> caller;
    FirmwareDownloadCubit cubit;
    QStringList states;

private:
    foundation::StreamSubscription m_states;
};

TEST_F(FirmwareDownloadCubitTest, TheNewerWifiFirmwareIsOfferedDownloadedAndUnpacked)
{
    cubit.reset();
    checkVersions();
    EXPECT_EQ(takeStates(),
        QStringList({ checking, available("1.15.1-rc7", "1.16.0-rc4", true, "-", "-", false) }));

    startWifiDownload();
    ASSERT_TRUE(
        test::waitUntil([this] { return cubit.state().is<app::FirmwareDownloadState::DownloadFinished>(); }));

    const QStringList published = takeStates();
    ASSERT_GE(published.size(), 2);
    EXPECT_EQ(published.last(), finished);
    EXPECT_EQ(published.count(finished), 1);
    EXPECT_TRUE(std::all_of(published.begin(), published.end() - 1, isDownloading))
        << published.join(u'\n').toStdString();
    QStringList expectedFiles;
    for (const auto& [name, bytes] : offered.files)
        expectedFiles.append(name);
    expectedFiles.sort();
    EXPECT_EQ(downloadedFiles(), expectedFiles);
    EXPECT_TRUE(strayFiles().isEmpty()) << strayFiles().join(u'\n');
    checkVersions();
    EXPECT_EQ(takeStates(),
        QStringList({ checking, available("1.16.0-rc4", "1.16.0-rc4", false, "-", "-", false) }));
}

TEST_F(FirmwareDownloadCubitTest, AnApexOfferIsNewerThanNoApexFirmware)
{
    account.portal.setFirmware("apex", { QStringLiteral("1.15.0-rc1"), {}, true, {}, false });
    checkVersions();
    EXPECT_EQ(takeStates(),
        QStringList({ checking, available("1.15.1-rc7", "1.16.0-rc4", true, "-", "1.15.0-rc1", true) }));
}

TEST_F(FirmwareDownloadCubitTest, AFailedVersionReadEndsTheCheck)
{
    account.portal.server().route("GET", QStringLiteral("/api/v1/orvo/firmware/version"),
        [](const CloudServer::Request&) { return CloudServer::Reply::with(500, "{}"); });
    checkVersions();
    EXPECT_EQ(takeStates(),
        QStringList({ checking,
            QString(checking).replace(
                QStringLiteral("checkingVersions"), QStringLiteral("versionCheckFailed")) }));
}

TEST_F(FirmwareDownloadCubitTest, ADroppedTransferFailsAndLeavesNoPartialPackage)
{
    checkVersions();
    const QByteArray archive = offered.zip().build();
    offer(archive, archive.size() / 2);
    takeStates();

    startWifiDownload();
    ASSERT_TRUE(test::waitUntil(
        [this] { return cubit.state().is<app::FirmwareDownloadState::DownloadOrInstallFailed>(); },
        std::chrono::seconds(30)))
        << cubit.state().toString().toStdString() << "\n"
        << states.join(u'\n').toStdString();

    // Progress still on its way when the transfer broke off shows nothing more.
    test::spinEventLoop(std::chrono::milliseconds(300));
    const QStringList published = takeStates();
    EXPECT_EQ(published.last(), failed);
    EXPECT_FALSE(published.contains(finished));
    EXPECT_TRUE(downloadedFiles().isEmpty());
    EXPECT_TRUE(strayFiles().isEmpty()) << strayFiles().join(u'\n').toStdString();

    offer(archive);
    EXPECT_FALSE(test::runTask(cubit.retryLastDownload()).threw());
    ASSERT_TRUE(
        test::waitUntil([this] { return cubit.state().is<app::FirmwareDownloadState::DownloadFinished>(); }));
    EXPECT_EQ(downloadedFiles().size(), offered.files.size());
}

TEST_F(FirmwareDownloadCubitTest, ACancelledDownloadReturnsToTheStartAndReportsNothingMore)
{
    checkVersions();
    const QByteArray archive = offered.zip().build();
    offer(archive, archive.size() * 37 / 100, true);
    startWifiDownload();
    ASSERT_TRUE(
        test::waitUntil([this] { return cubit.state().is<app::FirmwareDownloadState::Downloading>(); }));
    takeStates();

    EXPECT_FALSE(test::runTask(cubit.cancelDownload()).threw());

    EXPECT_EQ(cubit.state().toString(), initial);
    test::spinEventLoop(std::chrono::milliseconds(300));
    // Progress read before the cancel took effect may come first; nothing follows the return to the start.
    const QStringList published = takeStates();
    EXPECT_EQ(published.count(initial), 1);
    EXPECT_EQ(published.value(published.size() - 1), initial);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(FirmwareDownloadCubitTest, DeletingTheDownloadsShowsTheShippedFirmwareAgain)
{
    startWifiDownload();
    ASSERT_TRUE(
        test::waitUntil([this] { return cubit.state().is<app::FirmwareDownloadState::DownloadFinished>(); }));
    takeStates();

    EXPECT_FALSE(test::runTask(cubit.deleteDownloads()).threw());

    EXPECT_EQ(takeStates(),
        QStringList({ initial, checking, available("1.15.1-rc7", "1.16.0-rc4", true, "-", "-", false) }));
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

} // namespace
