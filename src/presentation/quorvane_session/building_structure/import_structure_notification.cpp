/*
 * Climbs the widget tree from the sender, itself included, starts the first import process it
 * meets, and returns false when there is none.
 */
#include "presentation/quorvane_session/building_structure/import_structure_notification.h"

#include "presentation/quorvane_session/building_structure/import_structure_process.h"

namespace ui {

bool ImportStructureNotification::dispatch(QWidget* from)
{
    for (QWidget* level = from; level; level = level->parentWidget()) {
        if (auto* process = qobject_cast<ImportStructureProcess*>(level)) {
            process->startImport();
            return true;
        }
    }
    return false;
}

} // namespace ui
