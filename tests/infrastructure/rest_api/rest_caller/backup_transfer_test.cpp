#include "infrastructure/rest_api/rest_caller/backup_download.h"
#include "support/controller/transport_fixture.h"

#include "support/log_capture.h"
#include "support/run_task.h"

#include <QBuffer>
#include <QRandomGenerator>

namespace {

class BackupTransferTest : public test::TransportFixture
{
protected:
    static QByteArray archiveBytes()
    {
        QByteArray bytes(300 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (char& byte : bytes)
            byte = static_cast<char>(generator.bounded(256));
        return bytes;
    }
};

TEST_F(BackupTransferTest, ArchiveTravelsUnchangedBothWaysWithoutTheMacFilter)
{
    logIn();
    caller->setMacAddressFilter(QStringLiteral("00:1a:2b:3c:4d:5e"));
    const QByteArray archive = archiveBytes();

    ASSERT_EQ(test::runTask(caller->uploadBackup(archive)).value, true);
    EXPECT_EQ(controller->uploadedArchive(), archive);

    controller->setBackupArchive(QStringLiteral("b1.tar.gz"), controller->uploadedArchive());
    const auto download = test::valueOf(
        caller->downloadBackup(QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz")));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->statusCode(), 200);
    EXPECT_EQ(download->contentDisposition(), QStringLiteral("attachment; filename=\"b1.tar.gz\""));
    auto destination = std::make_shared<QBuffer>();
    destination->open(QIODevice::WriteOnly);
    test::runTask(download->writeTo(destination)).rethrow();
    EXPECT_EQ(destination->data(), archive);

    ASSERT_EQ(controller->requests().size(), 2);
    for (const auto& seen : controller->requests()) {
        EXPECT_TRUE(seen.signatureValid);
        EXPECT_TRUE(seen.macFilter.isEmpty());
    }
    EXPECT_EQ(
        controller->requests()[1].path, QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz"));
    EXPECT_EQ(controller->requests()[0].headers.value("content-type"), "application/octet-stream");
}

// The archive became the controller's configuration but the answer never came: it is not uploaded again.
TEST_F(BackupTransferTest, UploadWhoseAnswerIsLostIsSentOnceAndFails)
{
    logIn();
    controller->injectFault(test::Fault::appliedAnswerLost);
    const QByteArray archive = archiveBytes();
    test::LogCapture log;

    EXPECT_EQ(test::runTask(caller->uploadBackup(archive)).value, false);

    EXPECT_EQ(controller->requests().size(), 1);
    EXPECT_EQ(controller->uploadedArchive(), archive);
    EXPECT_TRUE(log.lines.contains(QStringLiteral(
        "Failed to upload backup the connection closed before the answer; the write is not sent again")))
        << log.lines.join(u'\n');
}

TEST_F(BackupTransferTest, MissingArchiveGivesItsStatusAndIsLogged)
{
    logIn();
    test::LogCapture log;

    const auto download = test::valueOf(
        caller->downloadBackup(QStringLiteral("rest/system/backup/archive?backupName=none.tar.gz")));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->statusCode(), 404);
    EXPECT_EQ(download->contentDisposition(), std::nullopt);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Failed to download backup ")));
}

TEST_F(BackupTransferTest, BrokenTransferFailsTheStreaming)
{
    logIn();
    controller->injectFault(test::Fault::dropBody);
    const auto download = test::valueOf(
        caller->downloadBackup(QStringLiteral("rest/system/backup/archive?backupName=b.tar.gz")));
    ASSERT_TRUE(download);
    auto destination = std::make_shared<QBuffer>();
    destination->open(QIODevice::WriteOnly);

    EXPECT_THROW(test::runTask(download->writeTo(destination)).rethrow(), infra::AnswerBodyError);
}

} // namespace
