/*
 * Tests the firmware update, controller management and firmware download services against
 * recording fakes. Each test sets the running and stored firmware or a failure, runs the service's
 * tasks, and then compares results and the recorded calls. The order of those calls matters: the
 * journal shows, for instance, that the session is closed only after the reboot or reset request.
 * The services read the connected controller from the connection fake, so it has to be set before
 * they are asked.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"
#include "fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

using namespace test_fakes;

// The build may be absent, which is not the same as build 0: the update table has a row that
// depends on the difference.
FirmwareVersion version(int major, int minor, int patch, int rc, std::optional<int> build,
    FirmwareEdition edition = FirmwareEdition::wifi)
{
    return FirmwareVersion({ .edition = edition,
        .major = major,
        .minor = minor,
        .patch = patch,
        .rc = rc,
        .build = build,
        .buildKind = QStringLiteral("std") });
}

class FirmwareServiceTest : public testing::Test
{
protected:
    // Replaces both sides of the comparison. A running version of nullopt still connects a
    // controller, only one with unknown firmware, while a stored version of nullopt empties the
    // storage.
    void runningAndStored(std::optional<FirmwareVersion> running, std::optional<FirmwareVersion> stored)
    {
        connection->connected = controller(std::move(running));
        storage->stored
            = stored ? Firmware(*stored, 100, QStringLiteral("/fw/update.json")) : Firmware::absent();
    }

    template <typename T> T valueOf(QCoro::Task<T> task)
    {
        auto outcome = test::runTask(std::move(task));
        // Comes before the value is read, so a failed task reports its own exception.
        outcome.rethrow();
        return *outcome.value;
    }

    // Must stay the first member, because the initialisers of the fakes below copy this pointer
    // and members are initialised in declaration order.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeConnectionAdapter> connection = std::make_shared<FakeConnectionAdapter>(journal);
    std::shared_ptr<FakeFirmwareStorage> storage = std::make_shared<FakeFirmwareStorage>(journal);
    std::shared_ptr<FakeUpdateAdapter> updater = std::make_shared<FakeUpdateAdapter>(journal);
    std::shared_ptr<FakeManagementAdapter> management = std::make_shared<FakeManagementAdapter>(journal);
    // Takes the fakes above, so it has to be declared after them.
    QuorvaneFirmwareUpdateService service { storage, connection, updater, management };
};

// Three separate answers: whether the stored firmware is newer than the running one, whether the
// running one is below the mandatory version, and whether the stored one reaches that version.
TEST_F(FirmwareServiceTest, DecidesWhetherAnUpdateIsAvailableNeededAndStored)
{
    struct Case
    {
        const char* label;
        std::optional<FirmwareVersion> running;
        std::optional<FirmwareVersion> stored;
        bool available;
        bool needed;
        bool mandatoryStored;
    };
    // The rows put the mandatory wifi version at 1.15.1 rc 7 build 0. Running 1.15.0 rc 12 is
    // below it, as the patch number outranks the rc. A stored 1.15.0 rc 12 is newer than a running
    // 1.14.0 and so available, but does not satisfy the mandatory version. Without a known line
    // nothing is mandatory, yet a stored firmware still counts as available.
    const Case cases[] = {
        { "nothing stored", version(1, 15, 0, 12, 0), std::nullopt, false, true, false },
        { "stored equals running", version(1, 16, 0, 1, 5), version(1, 16, 0, 1, 5), false, false, true },
        { "stored is newer", version(1, 15, 0, 12, 0), version(1, 16, 0, 1, 0), true, true, true },
        { "running exactly the mandatory version", version(1, 15, 1, 7, 0), version(1, 15, 1, 7, 0), false,
            false, true },
        { "stored below the mandatory version", version(1, 14, 0, 0, 0), version(1, 15, 0, 12, 0), true, true,
            false },
        { "mandatory build 0 against a stored version without build", version(1, 14, 0, 0, 0),
            version(1, 15, 1, 7, std::nullopt), true, true, false },
        { "running firmware unknown", std::nullopt, version(1, 16, 0, 1, 0, FirmwareEdition::apex), true,
            false, false },
        { "running firmware of an unknown line", version(1, 0, 0, 0, 0, FirmwareEdition::unknown),
            version(2, 0, 0, 0, 0, FirmwareEdition::apex), true, false, false },
    };
    for (const Case& c : cases) {
        // Sets both versions anew for each row, so no row depends on the one before it.
        runningAndStored(c.running, c.stored);
        EXPECT_EQ(valueOf(service.updateAvailable()), c.available) << c.label;
        EXPECT_EQ(valueOf(service.mandatoryUpdateNeeded()), c.needed) << c.label;
        EXPECT_EQ(valueOf(service.mandatoryUpdateAvailable()), c.mandatoryStored) << c.label;
    }
}

TEST_F(FirmwareServiceTest, AsksTheStorageForTheRunningLine)
{
    runningAndStored(version(1, 15, 0, 0, 0, FirmwareEdition::apex), std::nullopt);
    (void)valueOf(service.getLatestFirmware());
    // The controller is connected but has no version, so the service has to fall back to the
    // unknown edition.
    runningAndStored(std::nullopt, std::nullopt);
    (void)valueOf(service.getLatestFirmware());

    EXPECT_EQ(journal->calls,
        (QStringList { "getFirmware FirmwareEdition.apex", "getFirmware FirmwareEdition.unknown" }));
    // Both checks still see the second controller: its absent version turns into the invalid one,
    // and there is no mandatory version for it.
    EXPECT_EQ(service.getCurrentFirmwareVersion(), FirmwareVersion::invalid());
    EXPECT_EQ(service.getMandatoryVersion(), std::nullopt);
}

TEST_F(FirmwareServiceTest, UpdateInstallsTheStoredFirmwareAndRebootEndsTheSession)
{
    runningAndStored(version(1, 15, 0, 0, 0), version(1, 16, 0, 1, 0));
    // Captured by reference in the callback, which the update fake invokes while the task runs.
    bool fileServerFailed = false;

    (void)test::runTask(service.updateFirmware([&fileServerFailed] { fileServerFailed = true; }));
    const auto information = valueOf(service.getFirmwareUpdateState());
    (void)test::runTask(service.finishFirmwareUpdate());
    (void)test::runTask(service.reboot());

    EXPECT_TRUE(fileServerFailed);
    EXPECT_EQ(information, FirmwareUpdateInformation(FirmwareUpdateStateEnum::uploading, 12.5));
    // The service first fetches the stored firmware of the running line and then hands that to the
    // updater. The plain "information" entry shows that the state is asked without the longer
    // timeout. The disconnect follows the reboot, so the request goes out while the session still
    // stands.
    EXPECT_EQ(journal->calls,
        (QStringList { "getFirmware FirmwareEdition.wifi",
            "updateFirmware 1.16.0-rc1 size=100 jsonFileUri:/fw/update.json", "information", "finish",
            "reboot", "disconnect" }));
    EXPECT_EQ(connection->connected, nullptr);
}

// The fixture starts without a connected controller, and none is set here. The version getter is
// no coroutine task, so its exception leaves directly at the call.
TEST_F(FirmwareServiceTest, ChecksNeedAConnectedController)
{
    EXPECT_THROW((void)service.getCurrentFirmwareVersion(), std::logic_error);
}

// The typed password is compared with that of the connected controller before a request is made. A
// mismatch ends in an InputError and an empty journal. A DomainErrorException from the request
// keeps its error, while a std::runtime_error comes out as technicalError.
TEST(QuorvaneManagementServiceTest, ResetsOnlyWithTheLoginPasswordAndTellsARefusedPasswordFromAFailedRequest)
{
    struct Case
    {
        const char* label;
        QString typed;
        std::exception_ptr resetFailure;
        QString failure;
        QStringList calls;
    };
    // The wrong password differs from the right one only in the case of its first letter, so the
    // comparison has to be case-sensitive.
    const Case cases[] = {
        { "login password", QStringLiteral("secret"), nullptr, QString(), { "reset", "disconnect" } },
        { "wrong password", QStringLiteral("Secret"), nullptr,
            QStringLiteral(
                "InputError(ipError: null, hostnameError: null, usernameError: null, passwordError: "
                "InputErrorReason.wrong)"),
            {} },
        { "reset refused by the controller", QStringLiteral("secret"),
            std::make_exception_ptr(DomainErrorException(DomainError::insufficientRights)),
            QStringLiteral("DomainError.insufficientRights"), { "reset" } },
        { "reset request broke off", QStringLiteral("secret"),
            std::make_exception_ptr(std::runtime_error("connection lost")),
            QStringLiteral("DomainError.technicalError"), { "reset" } },
    };
    for (const Case& c : cases) {
        // New fakes for each row keep the journal free of calls from earlier rows.
        auto journal = std::make_shared<Journal>();
        auto connection = std::make_shared<FakeConnectionAdapter>(journal);
        auto management = std::make_shared<FakeManagementAdapter>(journal);
        connection->connected = controller();
        management->resetFailure = c.resetFailure;
        QuorvaneManagementService service(connection, management);

        auto outcome = test::runTask(service.resetQuorvaneToFactorySettings(c.typed));

        // Stays empty when the reset succeeds, which is what the first row expects. An exception
        // of another type is not caught here and ends the test.
        QString failure;
        try {
            outcome.rethrow();
        } catch (const DomainErrorException& e) {
            failure = toText(e.error());
        } catch (const InputError& e) {
            failure = e.toString();
        }
        EXPECT_EQ(failure, c.failure) << c.label;
        EXPECT_EQ(journal->calls, c.calls) << c.label;
        // The session must end exactly when the reset succeeded: after a refusal or a broken
        // request the controller has to stay connected.
        EXPECT_EQ(connection->connected == nullptr, c.failure.isEmpty()) << c.label;
    }
}

// Keeps its own list of calls, so the order between remote and storage calls is not recorded.
class FakeRemote : public RemoteFirmwareAdapter
{
public:
    QCoro::Task<> downloadLatestFirmware(
        FirmwareEdition edition, std::function<void(std::exception_ptr)> onError) override
    {
        calls.append(QStringLiteral("download ") + toText(edition));
        // The error callback is not invoked, so every download looks successful to the service.
        Q_UNUSED(onError);
        co_return;
    }
    foundation::Stream<int> progress() const override { return percent.stream(); }
    QCoro::Task<FirmwareVersion> getRemoteVersion(FirmwareEdition edition) override
    {
        calls.append(QStringLiteral("remote ") + toText(edition));
        co_return FirmwareVersion::invalid();
    }
    QCoro::Task<> cancelDownload() override
    {
        calls.append(QStringLiteral("cancel"));
        co_return;
    }

    QStringList calls;
    foundation::StreamController<int> percent;
};

// Each service call must reach its collaborator with the edition unchanged. Deleting all downloads
// turns into two storage calls, wifi before apex.
TEST(QuorvaneFirmwareDownloadServiceTest, PassesCallsOnAndDeletesTheWifiLineFirst)
{
    auto journal = std::make_shared<Journal>();
    auto storage = std::make_shared<FakeFirmwareStorage>(journal);
    auto remote = std::make_shared<FakeRemote>();
    QuorvaneFirmwareDownloadService service(storage, remote);

    (void)test::runTask(service.downloadLatestFirmware(FirmwareEdition::apex, {}));
    EXPECT_EQ(
        test::runTask(service.getRemoteVersion(FirmwareEdition::wifi)).value, FirmwareVersion::invalid());
    (void)test::runTask(service.cancelDownload());
    (void)test::runTask(service.getLocallyAvailableVersion(FirmwareEdition::apex));
    (void)test::runTask(service.deleteAllDownloads());

    EXPECT_EQ(remote->calls,
        (QStringList { "download FirmwareEdition.apex", "remote FirmwareEdition.wifi", "cancel" }));
    // The question for the locally available version arrives at the storage as
    // getHighestLocalVersion, not as a fetch of the firmware itself.
    EXPECT_EQ(journal->calls,
        (QStringList { "getHighestLocalVersion FirmwareEdition.apex", "delete FirmwareEdition.wifi",
            "delete FirmwareEdition.apex" }));
    // Only the existence of the stream is checked, as the fake sends no progress values.
    EXPECT_TRUE(service.progress().isValid());
}

} // namespace
} // namespace domain
