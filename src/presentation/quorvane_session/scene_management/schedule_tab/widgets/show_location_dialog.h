#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace ui {

// Asks for the controller's position and writes a confirmed one to the controller. Answers whether the
// controller holds a position afterwards; a failed write is shown in a snack bar and answers false.
QCoro::Task<bool> showLocationDialog(QWidget* context);

} // namespace ui
