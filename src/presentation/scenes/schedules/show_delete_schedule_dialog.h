#pragma once

#include "domain/light_management/schedule/schedule.h"
#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace ui {

// Asks whether to delete the schedules. Confirmed, it starts `confirmAction` without waiting for it (a
// failure shows its snack bar) and calls `leave`, which closes where the question came from (the delete
// sheet or the details page). Ends when the dialog has closed.
QCoro::Task<> showDeleteScheduleDialog(QWidget* context, foundation::OrderedSet<domain::Schedule> schedules,
    std::function<QCoro::Task<>()> confirmAction, std::function<void()> leave);

} // namespace ui
