#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"

#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"
#include "foundation/async/time_source.h"
#include "infrastructure/firmware_update/rest_quorvane_firmware_update_adapter.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "state_recorder.h"
#include "support/controller/bound_http_client.h"
#include "support/controller/session_fixture.h"
#include "support/controller/simulated_ota_update.h"
#include "support/firmware/firmware_package.h"
#include "support/fixture_bundle.h"
#include "support/wait_until.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using app::FirmwareUpdateCubit;
using domain::FirmwareEdition;
using test::FirmwarePackage;

quint16 freePort(const QHostAddress& address)
{
    QTcpServer probe;
    probe.listen(address, 0);
    return probe.serverPort();
}

// A controller logged in with a firmware of its own, a package stored on this computer and the update
// service over both, serving from an address of its own towards the controller.
class FirmwareUpdateCubitTest : public test::SessionFixture
{
protected:
    // Logs in to a controller that runs `running`, with `stored` as the package on this computer.
    void arrange(const QString& running, const FirmwarePackage& stored)
    {
        QDir(documents->getDownloadDirectory(FirmwareEdition::wifi)).removeRecursively();
        stored.writeInto(documents->getDownloadDirectory(FirmwareEdition::wifi));
        const test::Persona persona;
        present(persona);
        runFirmware(running);
        EXPECT_TRUE(test::runTask(connectAs(persona)).value.has_value());
        const QString controllerIp = controller->host();
        const QString source = serverAddress.toString();
        auto updateAdapter = std::make_shared<infra::RestQuorvaneFirmwareUpdateAdapter>(
            infra::RestQuorvaneFirmwareUpdateAdapter::Dependencies {
                systemApi,
                std::make_shared<infra::UpdateFileServer>(documents),
                std::make_shared<infra::SourceIpAddressResolver>(
                    std::make_shared<infra::SocketConnectionTester>(controller->serverPort()),
                    [source] { return QStringList { source }; }),
                management,
                storage,
                [controllerIp] { return controllerIp; },
                port,
            });
        states.reset();
        cubit = std::make_unique<FirmwareUpdateCubit>(std::make_shared<domain::QuorvaneFirmwareUpdateService>(
            storage, adapter, updateAdapter, management));
        states = std::make_unique<test::StateRecorder<FirmwareUpdateCubit>>(*cubit);
        takeRequests();
    }
    // The controller's system record names `version` as its operating system's, which is its firmware.
    void runFirmware(const QString& version)
    {
        test::ResourceStore::Json system = controller->resources().get(QStringLiteral("rest/system")).value();
        system["OperatingSystem"]["version"] = version.toStdString();
        controller->resources().set(QStringLiteral("rest/system"), system);
    }
    QStringList check()
    {
        EXPECT_FALSE(test::runTask(cubit->checkForUpdate()).threw());
        return states->take();
    }
    bool serverListens() const
    {
        return test::BoundHttpClient(QHostAddress(controller->host()))
            .request(serverAddress, port, "GET", "/")
            .has_value();
    }
    // The processing values among `published`, in order.
    static QList<double> progressOf(const QStringList& published)
    {
        QList<double> values;
        for (const QString& state : published) {
            if (state.startsWith(QStringLiteral("FirmwareUpdateState.processing(progress: ")))
                values.append(state.section(u' ', 1).chopped(1).toDouble());
        }
        return values;
    }

    foundation::TimeSource::ScopedScale scale { 0.01 };
    QTemporaryDir root;
    std::shared_ptr<infra::DocumentsFirmwareFilesHelper> documents
        = std::make_shared<infra::DocumentsFirmwareFilesHelper>(root.path());
    std::shared_ptr<infra::LocalFirmwareStorage> storage
        = std::make_shared<infra::LocalFirmwareStorage>(documents,
            std::make_shared<infra::AssetFirmwareFilesHelper>(
                std::make_shared<test::FixtureBundle>(QList<std::pair<QString, QByteArray>> {})));
    std::shared_ptr<infra::RestQuorvaneManagementAdapter> management
        = std::make_shared<infra::RestQuorvaneManagementAdapter>(systemApi, monitor);
    QHostAddress serverAddress = test::TransportFixture::nextProcessLoopbackAddress();
    quint16 port = freePort(serverAddress);
    std::unique_ptr<FirmwareUpdateCubit> cubit;
    std::unique_ptr<test::StateRecorder<FirmwareUpdateCubit>> states;
};

TEST_F(FirmwareUpdateCubitTest, TheStoredFirmwareDecidesWhatIsOffered)
{
    struct Row
    {
        const char* running;
        const char* stored;
        QString outcome;
    };
    const Row rows[] = {
        { "1.15.0-rc2", "1.16.0-rc1",
            QStringLiteral("FirmwareUpdateState.available(isMandatory: true, currentVersion: 1.15.0-rc2, "
                           "availableVersion: 1.16.0-rc1)") },
        { "1.15.0-rc2", "1.15.1-rc3",
            QStringLiteral("FirmwareUpdateState.mandatoryVersionNotAvailable(currentVersion: 1.15.0-rc2, "
                           "mandatoryVersion: 1.15.1-rc7)") },
        { "1.16.0-rc1", "1.16.0-rc4",
            QStringLiteral("FirmwareUpdateState.available(isMandatory: false, currentVersion: 1.16.0-rc1, "
                           "availableVersion: 1.16.0-rc4)") },
        { "1.16.0-rc4", "1.16.0-rc4", QStringLiteral("FirmwareUpdateState.notAvailable()") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.running + std::string(" with ") + row.stored);
        arrange(QString::fromLatin1(row.running), FirmwarePackage::generate(QString::fromLatin1(row.stored)));

        EXPECT_EQ(check(), QStringList({ QStringLiteral("FirmwareUpdateState.checking()"), row.outcome }));
        EXPECT_TRUE(takeRequests().isEmpty());
    }
}

TEST_F(FirmwareUpdateCubitTest, AnInstallationRunsFromStartToTheFlashing)
{
    const auto package = FirmwarePackage::generate("1.16.0-rc1", { 200000, 150000, 100000, 50000 });
    test::SimulatedOtaUpdate ota(*controller, package.files);
    arrange(QStringLiteral("1.15.0-rc2"), package);
    check();

    cubit->startUpdate();

    ASSERT_TRUE(test::waitUntil([this] { return cubit->state().is<app::FirmwareUpdateState::Completed>(); },
        std::chrono::seconds(20)));
    const QStringList published = states->take();
    EXPECT_EQ(published.first(), QStringLiteral("FirmwareUpdateState.started()"));
    EXPECT_EQ(published.last(), QStringLiteral("FirmwareUpdateState.completed()"));
    const QList<double> progress = progressOf(published);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LE(progress.last(), 1.0);
    EXPECT_EQ(published.size(), progress.size() + 2) << published.join(u'\n');
    EXPECT_TRUE(ota.allMatched());
    EXPECT_FALSE(serverListens());
    test::spinEventLoop(std::chrono::milliseconds(300));
    EXPECT_TRUE(states->take().isEmpty()) << "nothing after the flashing";
}

TEST_F(FirmwareUpdateCubitTest, AFailedPollIsAFailureUntilTheNextReading)
{
    const auto package = FirmwarePackage::generate("1.16.0-rc1", { 200000, 150000, 100000, 50000, 50000 });
    test::SimulatedOtaUpdate ota(*controller, package.files, std::chrono::milliseconds(400));
    arrange(QStringLiteral("1.15.0-rc2"), package);
    check();
    cubit->startUpdate();
    ASSERT_TRUE(
        test::waitUntil([this] { return cubit->state().is<app::FirmwareUpdateState::Processing>(); }));
    controller->failFirst("GET", QStringLiteral("rest/system/otaupdate"), 500);

    ASSERT_TRUE(test::waitUntil([this] { return cubit->state().is<app::FirmwareUpdateState::Completed>(); },
        std::chrono::seconds(20)));
    const QStringList published = states->take();
    const qsizetype failure
        = published.indexOf(QStringLiteral("FirmwareUpdateState.failure(error: DomainError.technicalError)"));
    ASSERT_GE(failure, 0) << published.join(u'\n');
    EXPECT_TRUE(published.at(failure + 1).startsWith(QStringLiteral("FirmwareUpdateState.processing(")));
    EXPECT_TRUE(ota.allMatched());
}

} // namespace
