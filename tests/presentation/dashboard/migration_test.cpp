/*
 * Walks through the dialogs that stand between login and dashboard while a controller's structure
 * database needs its migration. The chain is an offered backup, a confirmation of the migration
 * and a new login. One test goes all the way, one declines both offers and one lets the backup
 * fail; the last two end at the connection page. Each dialog is awaited by name before one of its
 * buttons is pressed.
 */
#include "dashboard_fixture.h"

#include "presentation/utils/om_widgets/om_button.h"
#include "support/controller/controller_backup.h"

#include <QFile>

namespace {

using Json = test::ResourceStore::Json;

const QString migrationConnectionRoute = QStringLiteral("ConnectionRoute");

// An apex controller that keeps its configuration and whose structure database still needs its migration.
class MigrationTest : public test::DashboardFixture
{
protected:
    // Googletest constructs the fixture before it calls SetUp, so the persona is in place when
    // DashboardFixture::SetUp runs.
    MigrationTest() { persona = test::Persona::apexSuperuser(); }

    void SetUp() override
    {
        DashboardFixture::SetUp();
        controller->resources().set(
            QStringLiteral("rest/system/session"), Json { { "persistentSaving", true } });
    }
    // Searches inside the named dialog, because the dialogs share button names such as
    // OmDialogConfirm and two of them can be open at once. The dialog must already be shown, so
    // call waitForDialog first.
    void press(const QString& dialog, const QString& button)
    {
        tap(find(dialog)->findChild<ui::OmButton*>(button));
    }
    bool waitForDialog(const QString& name)
    {
        return waitUntil([this, name] { return find(name) != nullptr; }, std::chrono::seconds(10));
    }
    // Counts the GETs of the session resource as logins. Callers compare with an earlier count, as
    // the first login is in the log too.
    int logins() const
    {
        return static_cast<int>(std::count_if(controller->requests().cbegin(), controller->requests().cend(),
            [](const test::SimulatedRequest& request) {
                return request.path == QStringLiteral("rest/system/session") && request.method == "GET";
            }));
    }
};

TEST_F(MigrationTest, ABackupIsSavedFirstThenTheMigrationRunsAndTheSessionStartsAgain)
{
    const QString target = dir.filePath(QStringLiteral("before-migration.tar.gz"));
    // The answer of the file dialog has to be set before the backup is confirmed, since no user is
    // there to choose a file.
    fileDialogs->saveAnswer = target;
    logInToSessionRoot();
    ASSERT_TRUE(waitForDialog(QStringLiteral("MigrationBackupDialog")));
    EXPECT_FALSE(find(QStringLiteral("DashboardPage")));
    shoot(QStringLiteral("migration_backup_dialog"));
    // Clears the login's requests, so that the first one in the next list is the POST that creates
    // the backup.
    takeRequests();

    press(QStringLiteral("MigrationBackupDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitForDialog(QStringLiteral("BackupDownloadedDialog")));
    const QStringList created = takeRequests();
    ASSERT_FALSE(created.isEmpty());
    EXPECT_TRUE(created.first().startsWith(QStringLiteral("POST rest/system/backup?backupName=backup_")))
        << created.first();
    EXPECT_GE(created.filter(QStringLiteral("GET rest/system/backup")).size(), 2)
        << "created, polled, downloaded";
    // The backup's name is taken from the request itself: for "...?backupName=backup_x" the part
    // after the equals sign is "backup_x", and the file is called "backup_x.tar.gz".
    const QString name = created.first().section(u'=', 1) + QStringLiteral(".tar.gz");

    press(QStringLiteral("BackupDownloadedDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitForDialog(QStringLiteral("MigrationConfirmationDialog")));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // chopped(7) takes the seven characters of ".tar.gz" off again, giving the name the expected
    // content is made from.
    EXPECT_EQ(saved.readAll(), test::controllerBackup(name.chopped(7)));
    shoot(QStringLiteral("migration_confirmation_dialog"));

    // Taken before the confirmation, or the new login could already be part of the count it is
    // compared with.
    const int loginsBefore = logins();
    takeRequests();
    press(QStringLiteral("MigrationConfirmationDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(
        waitUntil([this, loginsBefore] { return logins() > loginsBefore; }, std::chrono::seconds(10)));
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("POST rest/system/dbmigration")));
    EXPECT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, std::chrono::seconds(20)))
        << "after the new login the migration is done";
}

TEST_F(MigrationTest, SkippingTheBackupAndCancellingTheMigrationLogsOut)
{
    logInToSessionRoot();
    ASSERT_TRUE(waitForDialog(QStringLiteral("MigrationBackupDialog")));
    press(QStringLiteral("MigrationBackupDialog"), QStringLiteral("OmDialogCancel"));
    ASSERT_TRUE(waitForDialog(QStringLiteral("MigrationConfirmationDialog")));
    // Declining the backup must lead on to the confirmation without a single backup request.
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("rest/system/backup")).isEmpty());
    press(QStringLiteral("MigrationConfirmationDialog"), QStringLiteral("OmDialogCancel"));
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ migrationConnectionRoute }); }));
    // Only a POST would start the migration; other requests to that path do not fail the test.
    EXPECT_TRUE(
        takeRequests().filter(QStringLiteral("dbmigration")).filter(QStringLiteral("POST")).isEmpty());
}

TEST_F(MigrationTest, AFailedBackupLeavesOnlyTheLogout)
{
    // With no check at which the backup gets listed, the export is expected to fail. It has to be
    // set before the backup starts.
    controller->setBackupListedAtCheck(std::nullopt);
    logInToSessionRoot();
    ASSERT_TRUE(waitForDialog(QStringLiteral("MigrationBackupDialog")));
    press(QStringLiteral("MigrationBackupDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitForDialog(QStringLiteral("MigrationBackupFailedDialog")));
    // The export's own failure dialog stands above it.
    ASSERT_TRUE(waitForDialog(QStringLiteral("BackupFailureDialog")));
    // The upper dialog has to be gone before the one below is used. Confirming that one leads to
    // the connection page and not on to the migration.
    press(QStringLiteral("BackupFailureDialog"), QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("BackupFailureDialog")) == nullptr; }));
    shoot(QStringLiteral("migration_backup_failed_dialog"));
    press(QStringLiteral("MigrationBackupFailedDialog"), QStringLiteral("OmDialogConfirm"));
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ migrationConnectionRoute }); }));
}

} // namespace
