#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace ui {

// The one way the screens create a luminaire group: asks for its name and has it created. Then either
// the new group's floor-plan details open (`openDetails`), or a snack bar warns when the active structure
// filter hides the new group. Ends when the dialog has closed and its result has been handled; a refused
// creation opens nothing (the group holder publishes the failure).
QCoro::Task<> showCreateGroupDialog(QWidget* context, bool openDetails = false);

} // namespace ui
