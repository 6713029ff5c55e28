#include "presentation/utils/om_widgets/side_sheet_handler.h"

#include "presentation/utils/om_widgets/om_side_sheet.h"

#include <QPointer>
#include <QWidget>

namespace ui {

QCoro::Task<> SideSheetHandler::openSideSheet(QWidget* context, QWidget* child, OnResult onResult)
{
    const QPointer<QWidget> caller(context);
    const std::optional<QVariant> result = co_await OmSideSheet::right(child, context);
    if (!onResult || !caller || !result || !result->isValid())
        co_return;
    co_await onResult(*result);
}

} // namespace ui
