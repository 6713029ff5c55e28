#pragma once

#include "application/quorvane_system/backup/backup_import_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class BackupConfigurationAdapter;
class FilePicker;
} // namespace domain

namespace app {

// Lets the user pick a backup archive on this computer and uploads it to the controller unchanged.
class BackupImportCubit : public foundation::Cubit<BackupImportState>
{
public:
    BackupImportCubit(std::shared_ptr<domain::BackupConfigurationAdapter> adapter,
        std::shared_ptr<domain::FilePicker> filePicker);

    // A cancelled dialog changes nothing.
    QCoro::Task<> selectBackupFile();
    // Uploads the selected file; without one it returns to `idle` and sends nothing. Any failure, also an
    // unreadable file, ends in `backupImportFailed`.
    QCoro::Task<> importBackup();

private:
    std::shared_ptr<domain::BackupConfigurationAdapter> m_adapter;
    std::shared_ptr<domain::FilePicker> m_filePicker;
};

} // namespace app
