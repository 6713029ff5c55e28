#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/backup/backup_import_cubit.h"
#include "foundation/async/manual_clock.h"
#include "foundation/async/time_source.h"
#include "infrastructure/backup/rest_back_up_configuration_adapter.h"
#include "state_recorder.h"
#include "support/controller/controller_backup.h"
#include "support/controller/transport_fixture.h"
#include "support/dxf/test_archive.h"
#include "support/log_capture.h"
#include "support/own_temporary_folder.h"
#include "support/scripted_file_picker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using app::BackupExportState;
using app::BackupImportState;
using domain::TemporaryDownloadFile;

const QString archiveName = QStringLiteral("backup_2024_05_17_14_03_09.tar.gz");
const QByteArray createdArchive = test::controllerBackup(QStringLiteral("backup_2024_05_17_14_03_09"));

QStringList temporaryFolders()
{
    return QDir(QDir::tempPath()).entryList({ QStringLiteral("quorvane-backup-*") }, QDir::Dirs);
}

QString textOf(BackupExportState::Variant state)
{
    return BackupExportState(std::move(state)).toString();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The holders over the real backup adapter and a simulated controller; the file dialogs answer as scripted.
class BackupCubitsTest : public test::TransportFixture
{
protected:
    BackupCubitsTest() { logIn(); }

    // "METHOD path" of each request since the last call.
    QStringList takeRequests()
    {
        QStringList lines;
        for (; seenRequests < controller->requests().size(); ++seenRequests)
            lines.append(QString::fromLatin1(controller->requests().at(seenRequests).method) + u' '
                + controller->requests().at(seenRequests).path);
        return lines;
    }
    // Creates and downloads a backup; the states since the start.
    TemporaryDownloadFile downloaded()
    {
        EXPECT_FALSE(test::runTask(exporter.createBackup()).threw());
        const auto* state = exporter.state().as<BackupExportState::Downloaded>();
        EXPECT_NE(state, nullptr) << exporter.state().toString().toStdString();
        return state ? state->file : TemporaryDownloadFile {};
    }
    static QString newFolderEntries() { return temporaryFolders().join(u','); }

    // Backups left in a shared folder by tests beside this one would count as this one's.
    const test::OwnTemporaryFolder temporary;
    const foundation::TimeSource::ScopedScale scale { 0.02 };
    std::unique_ptr<l10n::AppLocalizations> english = l10n::lookupAppLocalizations(QStringLiteral("en"));
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    std::shared_ptr<infra::RestBackUpConfigurationAdapter> adapter
        = std::make_shared<infra::RestBackUpConfigurationAdapter>(
            caller, std::make_shared<infra::ApiUtils>(monitor), std::make_shared<infra::FileSystemUtil>(),
            picker, [this]() -> const l10n::AppLocalizations& { return *english; },
            std::make_shared<foundation::ManualClock>(QDateTime(QDate(2024, 5, 17), QTime(14, 3, 9))));
    app::BackupExportCubit exporter { adapter };
    test::StateRecorder<app::BackupExportCubit> exported { exporter };
    app::BackupImportCubit importer { adapter, picker };
    test::StateRecorder<app::BackupImportCubit> imported { importer };
    QTemporaryDir saveFolder;
    qsizetype seenRequests = 0;
};

TEST_F(BackupCubitsTest, AnArchiveListedAtTheThirdCheckIsSavedWhereTheUserSaysAndDeletedEverywhereElse)
{
    controller->setBackupListedAtCheck(3);
    const TemporaryDownloadFile file = downloaded();
    EXPECT_EQ(file.name, archiveName);
    EXPECT_EQ(contentOf(file.file), createdArchive);
    const QString downloadedText = textOf(BackupExportState::Downloaded { file });
    EXPECT_EQ(exported.take(),
        QStringList({ QStringLiteral("BackupExportState.creatingRemote()"),
            QStringLiteral("BackupExportState.downloading()"), downloadedText }));
    EXPECT_EQ(takeRequests().count(QStringLiteral("GET rest/system/backup")), 3);

    // The dialog cancelled: the same file can be saved again.
    EXPECT_FALSE(test::runTask(exporter.saveBackupFile(file)).threw());
    EXPECT_EQ(picker->asked, QStringList({ QStringLiteral("Save file"), archiveName }));
    EXPECT_EQ(exported.take(), QStringList({ textOf(BackupExportState::Saving { file }), downloadedText }));
    EXPECT_TRUE(QFile::exists(file.file));

    const QString target = saveFolder.filePath(QStringLiteral("mine.tar.gz"));
    picker->answer = target;
    test::LogCapture log;
    EXPECT_FALSE(test::runTask(exporter.saveBackupFile(file)).threw());

    EXPECT_EQ(exported.take(),
        QStringList({ textOf(BackupExportState::Saving { file }),
            QStringLiteral("BackupExportState.successful()") }));
    EXPECT_EQ(contentOf(target), createdArchive);
    EXPECT_EQ(takeRequests(),
        QStringList({ QStringLiteral("DELETE rest/system/backup/archive?backupName=") + archiveName }));
    EXPECT_EQ(log.lines.count(QStringLiteral("Delete ") + archiveName + QStringLiteral(" successful")), 1);
    EXPECT_EQ(newFolderEntries(), QString());
}

TEST_F(BackupCubitsTest, AFailedStepEndsInItsFailureStateAndLeavesNoTemporaryFile)
{
    struct Case
    {
        const char* scenario;
        std::function<void(test::SimulatedController&)> fault;
        const char* ending;
    };
    const Case cases[] = {
        { "listed only at the sixth check", [](test::SimulatedController& c) { c.setBackupListedAtCheck(6); },
            "creationFailed" },
        { "creation refused",
            [](test::SimulatedController& c) {
                c.failFirst("POST", QStringLiteral("rest/system/backup\\?backupName=.*"), 500);
            },
            "creationFailed" },
        { "download dropped halfway",
            [](test::SimulatedController& c) {
                c.failFirst("GET", QStringLiteral("rest/system/backup/archive\\?backupName=.*"),
                    test::Fault::dropBody);
            },
            "downloadFailed" },
        // Last: the controller keeps leaving the header out.
        { "download without a file name",
            [](test::SimulatedController& c) { c.setBackupContentDisposition(std::nullopt); },
            "downloadFailed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        controller->setBackupListedAtCheck(1);
        c.fault(*controller);

        EXPECT_FALSE(test::runTask(exporter.createBackup()).threw());

        EXPECT_EQ(
            exported.take().last(), QStringLiteral("BackupExportState.") + QLatin1String(c.ending) + "()");
        EXPECT_EQ(newFolderEntries(), QString());
    }
}

TEST_F(BackupCubitsTest, AFailedWriteEndsInSaveFailedAndRemovesTheTemporaryFile)
{
    const TemporaryDownloadFile file = downloaded();
    exported.take();
    picker->answer = saveFolder.filePath(QStringLiteral("missing/folder/mine.tar.gz"));

    EXPECT_FALSE(test::runTask(exporter.saveBackupFile(file)).threw());

    EXPECT_EQ(exported.take(),
        QStringList({ textOf(BackupExportState::Saving { file }),
            QStringLiteral("BackupExportState.saveFailed()") }));
    EXPECT_EQ(newFolderEntries(), QString());
}

TEST_F(BackupCubitsTest, ADeclinedSaveDeletesBothCopiesAndIsReportedEvenWhenTheControllerRefuses)
{
    struct Case
    {
        const char* scenario;
        int deletionStatus;
        bool logsFailure;
    };
    const Case cases[] = {
        { "deleted on the controller", 0, false },
        { "the controller refuses the deletion", 500, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const TemporaryDownloadFile file = downloaded();
        exported.take();
        takeRequests();
        if (c.deletionStatus)
            controller->failFirst(
                "DELETE", QStringLiteral("rest/system/backup/archive\\?backupName=.*"), c.deletionStatus);
        test::LogCapture log;

        EXPECT_FALSE(test::runTask(exporter.saveFileCanceled(file)).threw());

        EXPECT_EQ(exported.take(), QStringList({ QStringLiteral("BackupExportState.saveFileCanceled()") }));
        EXPECT_EQ(takeRequests(),
            QStringList({ QStringLiteral("DELETE rest/system/backup/archive?backupName=") + archiveName }));
        EXPECT_EQ(newFolderEntries(), QString());
        EXPECT_EQ(log.lines.filter(QStringLiteral("Deleting the backup ")).size(), c.logsFailure ? 1 : 0);
    }
}

TEST_F(BackupCubitsTest, SkippingTheMigrationBackupSucceedsAtOnce)
{
    exporter.skipMigrationBackup();

    EXPECT_EQ(exported.take(), QStringList({ QStringLiteral("BackupExportState.successful()") }));
    EXPECT_EQ(takeRequests(), QStringList());
}

TEST_F(BackupCubitsTest, ImportUploadsTheLastPickedFileUnchanged)
{
    const QString chosen = saveFolder.filePath(QStringLiteral("restore.tar.gz"));
    const QByteArray bytes = test::controllerBackup(QStringLiteral("backup_1"));
    test::writeFile(chosen, bytes);

    // A cancelled dialog changes nothing.
    EXPECT_FALSE(test::runTask(importer.selectBackupFile()).threw());
    EXPECT_EQ(imported.take(), QStringList());

    picker->openAnswer = { saveFolder.filePath(QStringLiteral("other.tar.gz")), chosen };
    EXPECT_FALSE(test::runTask(importer.selectBackupFile()).threw());
    EXPECT_FALSE(test::runTask(importer.importBackup()).threw());

    EXPECT_EQ(imported.take(),
        QStringList({ QStringLiteral("BackupImportState.backupFileSelected(backupFile: ") + chosen + u')',
            QStringLiteral("BackupImportState.backupImporting()"),
            QStringLiteral("BackupImportState.backupImportSuccess()") }));
    EXPECT_EQ(controller->uploadedArchive(), bytes);
    EXPECT_EQ(takeRequests(), QStringList({ QStringLiteral("POST rest/system/backup/archive") }));
}

TEST_F(BackupCubitsTest, AnImportEndsInFailureOrWithoutAFileInIdleSendingNothing)
{
    struct Case
    {
        const char* scenario;
        bool selects;
        const char* file;
        int status;
        QStringList states;
        qsizetype requests;
    };
    const Case cases[] = {
        { "refused by the controller", true, "restore.tar.gz", 500,
            { QStringLiteral("backupImporting()"), QStringLiteral("backupImportFailed()") }, 1 },
        { "the picked file cannot be read", true, "gone.tar.gz", 0,
            { QStringLiteral("backupImporting()"), QStringLiteral("backupImportFailed()") }, 0 },
        { "an archive without files", true, "empty.tar.gz", 0,
            { QStringLiteral("backupImporting()"),
                QStringLiteral("backupImportFailed(fault: BackupArchiveFault.notAControllerBackup)") },
            0 },
        { "no file selected", false, "", 0, { QStringLiteral("idle()") }, 0 },
    };
    test::writeFile(saveFolder.filePath(QStringLiteral("restore.tar.gz")),
        test::controllerBackup(QStringLiteral("backup_1")));
    test::writeFile(saveFolder.filePath(QStringLiteral("empty.tar.gz")),
        test::archiveBytes(test::TestArchive::tarGz, {}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        if (c.selects) {
            picker->openAnswer = { saveFolder.filePath(QLatin1String(c.file)) };
            EXPECT_FALSE(test::runTask(importer.selectBackupFile()).threw());
        }
        imported.take();
        if (c.status)
            controller->injectStatus(c.status);

        EXPECT_FALSE(test::runTask(importer.importBackup()).threw());

        QStringList states = imported.take();
        for (QString& state : states)
            state.remove(QStringLiteral("BackupImportState."));
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(takeRequests().size(), c.requests);
    }
}

} // namespace
