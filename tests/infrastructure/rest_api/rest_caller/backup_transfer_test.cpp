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
    auto destination = std::make_shared<QBuffer>();
    destination->open(QIODevice::WriteOnly);
    ASSERT_EQ(
        test::runTask(caller->downloadBackup(
                          QStringLiteral("rest/system/backup/archive?backupName=b1.tar.gz"), destination))
            .value,
        true);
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

TEST_F(BackupTransferTest, MissingArchiveGivesNoneAndWritesNothing)
{
    logIn();
    test::LogCapture log;
    auto destination = std::make_shared<QBuffer>();
    destination->open(QIODevice::WriteOnly);

    EXPECT_EQ(
        test::runTask(caller->downloadBackup(
                          QStringLiteral("rest/system/backup/archive?backupName=none.tar.gz"), destination))
            .value,
        false);
    EXPECT_TRUE(destination->data().isEmpty());
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Failed to download backup ")));
}

} // namespace
