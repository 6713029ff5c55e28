#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Opens a selection side sheet under the header with the compact structure filter over the page `context`
// stands in: the sheet finds the session's structure filter, the holder `provide` hands over from the page
// and the page's router as the page would. Ends when the sheet has closed.
QCoro::Task<> openSelectionSheet(QWidget* context, QWidget* sheet, QString title,
    std::function<void()> onFocusLost, std::function<void(QWidget& from, QWidget& to)> provide);

} // namespace ui
