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
};

} // namespace ui
