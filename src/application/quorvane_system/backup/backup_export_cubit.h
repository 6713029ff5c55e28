#pragma once

#include "application/quorvane_system/backup/backup_export_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class BackupConfigurationAdapter;
}

namespace app {

// Has the controller create a backup, downloads it into a temporary file and saves it where the user
// chooses; the archive on the controller and the temporary file are deleted afterwards. No temporary file
// outlives a failed or declined step.
class BackupExportCubit : public foundation::Cubit<BackupExportState>
{
public:
    explicit BackupExportCubit(std::shared_ptr<domain::BackupConfigurationAdapter> adapter);

    // Any failure ends in the failure state of the step that was running.
    QCoro::Task<> createBackup();
    // A cancelled save dialog returns to `downloaded` with the same file.
    QCoro::Task<> saveBackupFile(domain::TemporaryDownloadFile file);
    // Deletes the archive and the temporary file; `saveFileCanceled` also when the deletion fails.
    QCoro::Task<> saveFileCanceled(domain::TemporaryDownloadFile file);
    // The user declined the backup offered before a migration.
    void skipMigrationBackup();

private:
    // Deletes the archive on the controller and the temporary file; what fails is logged and the temporary
    // file removed here.
    static QCoro::Task<> deleteBoth(
        std::shared_ptr<domain::BackupConfigurationAdapter> adapter, domain::TemporaryDownloadFile file);

    std::shared_ptr<domain::BackupConfigurationAdapter> m_adapter;
};

} // namespace app
