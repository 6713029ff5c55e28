/*
 * Climbs the parent chain, starting with the given widget itself, and starts the upload on the
 * first ImportBackupProcess; a null start returns false.
 */
#include "presentation/quorvane_session/dashboard_page/backups/import_backup_notification.h"

#include "presentation/quorvane_session/dashboard_page/backups/import_backup_process.h"

namespace ui {

bool ImportBackupNotification::dispatch(QWidget* from)
{
    for (QWidget* level = from; level; level = level->parentWidget()) {
        if (auto* process = qobject_cast<ImportBackupProcess*>(level)) {
            process->startImport();
            return true;
        }
    }
    return false;
}

} // namespace ui
