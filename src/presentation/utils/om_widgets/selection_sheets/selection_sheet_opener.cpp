/*
 * Puts a filter header and the caller's sheet into one panel and shows it as a right side sheet,
 * suspending until that closes. Everything the sheet looks up is provided on the panel before the
 * sheet is added to it.
 */
#include "presentation/utils/om_widgets/selection_sheets/selection_sheet_opener.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/structure_filter/om_side_sheet_filter_header.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"

#include <QVBoxLayout>

namespace ui {

QCoro::Task<> openSelectionSheet(QWidget* context, QWidget* sheet, QString title,
    std::function<void()> onFocusLost, std::function<void(QWidget& from, QWidget& to)> provide)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SelectionSideSheet"));
    // The panel starts without a parent, so the page's holders must be handed to it explicitly;
    // `provide` is called unchecked and must not be empty.
    HolderProvider::provideExisting(*panel, HolderProvider::read<app::StructureFilterCubit>(*context));
    provide(*context, *panel);
    OpenerRouter::provide(*panel, RouterView::around(*context));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OmSideSheetFilterHeader(title, std::move(onFocusLost), context));
    column->addWidget(sheet, 1);
    co_await OmSideSheet::right(panel, context);
}

} // namespace ui
