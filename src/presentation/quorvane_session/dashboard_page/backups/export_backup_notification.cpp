/*
 * Climbs the parent chain, starting with the given widget itself, and starts the export on the
 * first ExportBackupProcess; a null start returns false.
 */
#include "presentation/quorvane_session/dashboard_page/backups/export_backup_notification.h"

#include "presentation/quorvane_session/dashboard_page/backups/export_backup_process.h"

namespace ui {

bool ExportBackupNotification::dispatch(QWidget* from)
{
    for (QWidget* level = from; level; level = level->parentWidget()) {
        if (auto* process = qobject_cast<ExportBackupProcess*>(level)) {
            process->startExport();
            return true;
        }
    }
    return false;
}

} // namespace ui
