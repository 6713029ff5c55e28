#pragma once

#include "domain/backup/temporary_download_file.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace domain {

// The controller's own backups: created on request under a name of ours, downloaded, saved where the user
// chooses, deleted on the controller afterwards, and uploaded again to restore one. Failures are
// BackupException.
class BackupConfigurationAdapter
{
public:
    virtual ~BackupConfigurationAdapter() = default;

    // "backup_" and the local date and time, for example backup_2024_05_17_14_03_09.
    virtual QString generateBackupName() = 0;
    // True when the controller created the backup and listed it in time.
    virtual QCoro::Task<bool> createRemoteBackup(QString name) = 0;
    // Checks every 2 s whether the backup is listed: true at the first check among the first five that
    // finds it, false when the sixth answers.
    virtual QCoro::Task<bool> waitForCreationStatus(QString name) = 0;
    // Whether the controller's backup list holds the backup's archive.
    virtual QCoro::Task<bool> getCreationStatus(QString name) = 0;
    virtual QCoro::Task<TemporaryDownloadFile> downloadBackup(QString name) = 0;
    // True when saved, false when the user cancelled the save dialog.
    virtual QCoro::Task<bool> saveDownload(TemporaryDownloadFile download) = 0;
    // True when the controller deleted its archive and the temporary file is gone.
    virtual QCoro::Task<bool> deleteBackup(TemporaryDownloadFile download) = 0;
    // True when the controller accepted the archive at `file`.
    virtual QCoro::Task<bool> importBackup(QString file) = 0;
};

} // namespace domain
