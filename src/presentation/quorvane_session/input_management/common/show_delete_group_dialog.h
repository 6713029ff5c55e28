#pragma once

#include "domain/light_management/group/group.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class QWidget;

namespace ui {

// Asks whether to delete the groups and, when confirmed, deletes them one after the other in the given
// order while the loading overlay shows. Ends when the dialog has closed and a confirmed deletion has
// ended: true when confirmed, none when cancelled or dismissed. A failed deletion is shown in the error
// snack bar.
QCoro::Task<std::optional<bool>> showDeleteGroupDialog(QWidget* context, QList<domain::Group> groups);

} // namespace ui
