/*
 * Tests creating, saving and importing controller backups through the backups page, against a
 * simulated controller. A test opens the page, sets how the controller and the file dialogs will
 * answer, taps a button and waits for a dialog or an export state. It then compares the requests
 * sent, the files on disk and the texts shown. takeRequests hands over the recorded requests and
 * starts the record afresh, so where it is called decides which traffic a later check sees.
 */
#include "dashboard_fixture.h"

#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/controller/controller_backup.h"
#include "support/dxf/test_archive.h"

#include <QFile>

namespace {

const QString connectionRoute = QStringLiteral("ConnectionRoute");

// A file that cannot be opened reads as empty, just like one without content.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The backups page reached from the dashboard's menu, its dialogs as the user meets them.
class BackupsPageTest : public test::DashboardFixture
{
protected:
    void openBackups()
    {
        logInToDashboard();
        openMenu();
        // The menu's entry and the page's own button share this object name. Here the tap leads to
        // the page; in createBackup, with the page open, it starts a backup.
        tap(find(QStringLiteral("CreateBackupButton")));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("BackupsPageContainer")) != nullptr; }));
        // Counts the open progress dialogs whenever the controller receives a request and keeps
        // the highest number, so a second dialog that is up only briefly during the export still
        // shows in the result.
        QObject::connect(controller.get(), &test::SimulatedController::requestReceived, controller.get(),
            [this] { m_mostProgressDialogs = std::max(m_mostProgressDialogs, progressDialogs()); });
        // Drops the traffic of login and navigation, so a test's first recorded request is its
        // own.
        takeRequests();
    }
    int progressDialogs() const
    {
        // A closed dialog may still fade out; only the open routes count.
        int shown = 0;
        // Each route that meets the whole condition adds one, as true converts to 1. The panel is
        // checked for null before its name is read.
        for (const ui::OmOverlayRoute* route : ui::OmOverlayLayer::of(&root())->routes())
            shown += !route->isClosing() && route->panel()
                && route->panel()->objectName() == QStringLiteral("BackupProgressDialog");
        return shown;
    }
    std::shared_ptr<app::BackupExportCubit> exporter() const
    {
        // The holder is looked up from the route's widget, so this works only while the backups
        // page is open.
        return ui::HolderProvider::read<app::BackupExportCubit>(*find(QStringLiteral("BackupsRoute")));
    }
    // Creates the backup and waits for its success dialog; answers the temporary file.
    domain::TemporaryDownloadFile createBackup()
    {
        tap(find(QStringLiteral("CreateBackupButton")));
        // An EXPECT, because GoogleTest's ASSERT macros need a function that returns void. After a
        // timeout the code goes on, and a state other than Downloaded yields an empty file record.
        EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("BackupDownloadedDialog")) != nullptr; }));
        const auto* downloaded = exporter()->state().as<app::BackupExportState::Downloaded>();
        return downloaded ? downloaded->file : domain::TemporaryDownloadFile {};
    }
    void press(const QString& dialog, const QString& button)
    {
        // Dialogs share button names such as OmDialogConfirm, so the search stays within the named
        // dialog, which has to be open.
        tap(find(dialog)->findChild<ui::OmButton*>(button));
    }
    int mostProgressDialogs() const { return m_mostProgressDialogs; }

private:
    int m_mostProgressDialogs = 0;
};

TEST_F(BackupsPageTest, ACreatedBackupIsSavedWhereTheUserChoosesAndThenDeleted)
{
    openBackups();
    shoot(QStringLiteral("backups_page"));
    // The new backup is listed only at the second check, so the export has to ask again before it
    // can download.
    controller->setBackupListedAtCheck(2);
    const domain::TemporaryDownloadFile file = createBackup();
    const QString name = file.name;
    EXPECT_TRUE(name.startsWith(QStringLiteral("backup_"))) << name;
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("BackupFileName"))->text(), name);
    // One progress dialog covers the whole export, the repeated check included, and none is left
    // open beside the success dialog.
    EXPECT_EQ(mostProgressDialogs(), 1);
    EXPECT_EQ(progressDialogs(), 0);
    shoot(QStringLiteral("backups_downloaded_dialog"));

    // A cancelled save dialog brings the success dialog back.
    fileDialogs->saveAnswer.reset();
    press(QStringLiteral("BackupDownloadedDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] {
        return exporter()->state().is<app::BackupExportState::Downloaded>()
            && find(QStringLiteral("BackupDownloadedDialog"));
    }));

    const QString target = dir.filePath(QStringLiteral("saved.tar.gz"));
    fileDialogs->saveAnswer = target;
    press(QStringLiteral("BackupDownloadedDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return exporter()->state().is<app::BackupExportState::Successful>(); }));
    // ".tar.gz" has seven characters, so chopped(7) turns "backup_1.tar.gz" into "backup_1". The
    // controller creates a backup under the bare name, while the DELETE below uses the full file
    // name.
    EXPECT_EQ(contentOf(target), test::controllerBackup(name.chopped(7)));
    // The temporary file may go a little after the state turns Successful, so its removal is
    // waited for.
    EXPECT_TRUE(waitUntil([&file] { return !QFile::exists(file.file); }));
    const QStringList requests = takeRequests();
    // value(0) gives an empty string when nothing was recorded, so the comparison fails without
    // reading past the list.
    EXPECT_EQ(requests.value(0), QStringLiteral("POST rest/system/backup?backupName=") + name.chopped(7));
    // A single download, although the save dialog was shown twice: the second attempt uses the
    // temporary file already there.
    EXPECT_EQ(requests.filter(QStringLiteral("GET rest/system/backup/archive?backupName=")).size(), 1);
    EXPECT_EQ(requests.last(), QStringLiteral("DELETE rest/system/backup/archive?backupName=") + name);
}

TEST_F(BackupsPageTest, CancellingTheSuccessDialogDeletesTheArchiveAndTheTemporaryFile)
{
    openBackups();
    const domain::TemporaryDownloadFile file = createBackup();
    ASSERT_TRUE(QFile::exists(file.file));
    // Drops the requests that made the backup, so the exact comparison below must find the DELETE
    // and nothing else.
    takeRequests();
    press(QStringLiteral("BackupDownloadedDialog"), QStringLiteral("OmDialogCancel"));
    ASSERT_TRUE(
        waitUntil([this] { return exporter()->state().is<app::BackupExportState::SaveFileCanceled>(); }));
    // Checked without waiting: the temporary file has to be gone by the time the cancelled state
    // is seen.
    EXPECT_FALSE(QFile::exists(file.file));
    EXPECT_EQ(takeRequests(),
        QStringList({ QStringLiteral("DELETE rest/system/backup/archive?backupName=") + file.name }));
    EXPECT_FALSE(find(QStringLiteral("OmDialog")));
}

TEST_F(BackupsPageTest, ABackupTheControllerNeverListsFails)
{
    openBackups();
    // With no check number the backup is never listed, so the export keeps asking until it gives
    // up.
    controller->setBackupListedAtCheck(std::nullopt);
    tap(find(QStringLiteral("CreateBackupButton")));
    // The failure comes only after several checks, hence the longer limit of ten seconds.
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("BackupFailureDialog")) != nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(find(QStringLiteral("BackupFailureDialog"))
                  ->findChild<ui::OmLabel*>(QStringLiteral("OmDialogTitle"))
                  ->text(),
        QStringLiteral("Backup failed"));
    // filter matches substrings and the number of checks is not fixed here, so this sets a lower
    // bound of five.
    EXPECT_GE(takeRequests().filter(QStringLiteral("GET rest/system/backup")).size(), 5);
    EXPECT_EQ(progressDialogs(), 0);
    shoot(QStringLiteral("backups_failure_dialog"));
    press(QStringLiteral("BackupFailureDialog"), QStringLiteral("OmDialogConfirm"));
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialog")) == nullptr; }));
    EXPECT_TRUE(find(QStringLiteral("BackupsPageContainer")));
}

TEST_F(BackupsPageTest, AnImportedArchiveIsUploadedUnchangedAndItsSuccessLogsOut)
{
    const QString chosen = dir.filePath(QStringLiteral("restore.tar.gz"));
    test::writeFile(chosen, test::controllerBackup(QStringLiteral("backup_1")));
    openBackups();
    // Set before the tap, because the import takes its chosen file from here and not from a user.
    fileDialogs->openAnswers = { { chosen } };
    tap(find(QStringLiteral("ImportBackupButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("BackupFileSelectedDialog")) != nullptr; }));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("BackupFileName"))->text(), QStringLiteral("restore.tar.gz"));
    shoot(QStringLiteral("backups_file_selected_dialog"));
    press(QStringLiteral("BackupFileSelectedDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("BackupImportSuccessDialog")) != nullptr; }));
    EXPECT_EQ(controller->uploadedArchive(), contentOf(chosen));
    shoot(QStringLiteral("backups_import_success_dialog"));
    press(QStringLiteral("BackupImportSuccessDialog"), QStringLiteral("OmDialogConfirm"));
    // Confirming the success ends the session: the connection route has to be the only one left on
    // the stack.
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ connectionRoute }); }));
}

TEST_F(BackupsPageTest, AFileThatIsNoWholeControllerBackupIsRefusedUnsentAndTheUserReadsWhy)
{
    const QByteArray backup = test::controllerBackup(QStringLiteral("backup_1"));
    struct Case
    {
        const char* name;
        QByteArray file;
        QString text;
    };
    const QString damaged = QStringLiteral(
        "The selected backup file is incomplete or damaged. Nothing was sent to the Quorvane system.");
    // A gzip file ends with eight bytes of checksum and length, so cutting ten removes these and
    // the last two bytes before them, while the beginning stays intact. The archive without files
    // is whole but holds no backup, and so gets a different text from the damaged ones.
    const Case cases[] = {
        { "cut in half", backup.first(backup.size() / 2), damaged },
        { "last 10 bytes missing", backup.chopped(10), damaged },
        { "an archive without files", test::archiveBytes(test::TestArchive::tarGz, {}),
            QStringLiteral(
                "The selected archive is not a backup of a Quorvane system. Nothing was sent to the "
                "Quorvane system.") },
        { "empty file", QByteArray(),
            QStringLiteral("The selected file is empty. Nothing was sent to the Quorvane system.") },
        { "not an archive", QByteArrayLiteral("just some notes"),
            QStringLiteral("The selected file is not a backup archive (.tar.gz). Nothing was sent to the "
                           "Quorvane system.") },
    };
    openBackups();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same path, so the file name stays equal and only the content
        // decides which text appears.
        const QString chosen = dir.filePath(QStringLiteral("restore.tar.gz"));
        test::writeFile(chosen, c.file);
        fileDialogs->openAnswers = { { chosen } };
        tap(find(QStringLiteral("ImportBackupButton")));
        ASSERT_TRUE(
            waitUntil([this] { return find(QStringLiteral("BackupFileSelectedDialog")) != nullptr; }));
        // Even a broken file gets as far as the selection dialog; it is refused only after this
        // confirmation.
        press(QStringLiteral("BackupFileSelectedDialog"), QStringLiteral("OmDialogConfirm"));
        ASSERT_TRUE(
            waitUntil([this] { return find(QStringLiteral("BackupImportFailureDialog")) != nullptr; }));
        const auto* text = find(QStringLiteral("BackupImportFailureDialog"))
                               ->findChild<ui::OmLabel*>(QStringLiteral("OmDialogSubitle"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), c.text);
        // Checked from both sides: no upload request was recorded, and the controller holds no
        // archive.
        EXPECT_TRUE(takeRequests().filter(QStringLiteral("POST rest/system/backup/archive")).isEmpty());
        EXPECT_TRUE(controller->uploadedArchive().isEmpty());
        if (c.file.isEmpty())
            shoot(QStringLiteral("backups_import_failure_dialog"));
        press(QStringLiteral("BackupImportFailureDialog"), QStringLiteral("OmDialogConfirm"));
        // The dialog has to be gone before the next round, or that round's wait would be met by
        // this one and read the wrong text.
        EXPECT_TRUE(
            waitUntil([this] { return find(QStringLiteral("BackupImportFailureDialog")) == nullptr; }));
        EXPECT_TRUE(find(QStringLiteral("BackupsPageContainer")));
    }
}

} // namespace
