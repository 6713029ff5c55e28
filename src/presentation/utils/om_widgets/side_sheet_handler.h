#pragma once

#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace ui {

// Opens a side sheet for a page and hands a value it closes with to the page, if the page still exists.
class SideSheetHandler
{
public:
    using OnResult = std::function<QCoro::Task<>(QVariant)>;

    static QCoro::Task<> openSideSheet(QWidget* context, QWidget* child, OnResult onResult = {});

    // Opens the structure filter side sheet over the page `context` stands in and returns at once. The
    // sheet works on the session's structure filter; its plan / logical toggle is offered when asked for
    // and the controller can draw the current selection as a floor plan.
    static void openStructureFilter(QWidget* context, bool isGroupsPage, bool showViewToggle);
};

} // namespace ui
