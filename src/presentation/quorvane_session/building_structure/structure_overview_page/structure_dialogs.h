#pragma once

#include "application/light_management/building_structure/overview_cubit/structure_entity_type.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ui {

// The naming and delete dialogs of the building tree. Each reads the overview holder provided above
// `context` and, once confirmed, calls it; a failed write is shown on `context` in the error snack bar.

// `parentId`: the building of a new floor, the floor of a new room; not used for a building.
QCoro::Task<> showCreateStructureDialog(
    QPointer<QWidget> context, app::StructureEntityType type, QString parentId = QString());
QCoro::Task<> showRenameStructureDialog(
    QPointer<QWidget> context, app::StructureEntityType type, QString id, QString currentName);
QCoro::Task<> showDeleteStructureDialog(QPointer<QWidget> context, app::StructureEntityType type, QString id);

} // namespace ui
