/*
 * Opens side sheets over a page and passes a valid result back to it. The structure filter sheet
 * is wired to the session's filter in two ways: callbacks for reset and selection, and an event
 * filter for the plan / logical toggle. It then goes through the same opening coroutine as other
 * sheets, started without waiting and without a result handler.
 */
#include "presentation/utils/om_widgets/side_sheet_handler.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/utils/om_widgets/autoplay/structure_filter_notification.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/structure_filter/om_structure_filter_side_sheet.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Takes the view chosen in the sheet's toggle to the session's structure filter and stops it there.
class ViewChoiceListener : public QObject
{
public:
    // The sheet is the parent, so the listener lives as long as the sheet and nobody else has to
    // delete it.
    ViewChoiceListener(QWidget& sheet, std::shared_ptr<app::StructureFilterCubit> filter)
        : QObject(&sheet)
        , m_filter(std::move(filter))
    {
        sheet.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != StructureFilterNotification::eventType())
            return QObject::eventFilter(watched, event);
        // The type check above is what makes this static cast valid.
        m_filter->isFloorPlanVisible(static_cast<StructureFilterNotification*>(event)->isFloorPlanVisible());
        event->accept();
        return true;
    }

private:
    std::shared_ptr<app::StructureFilterCubit> m_filter;
};

} // namespace

QCoro::Task<> SideSheetHandler::openSideSheet(QWidget* context, QWidget* child, OnResult onResult)
{
    // The page can be destroyed while the coroutine is suspended; the guarded pointer is then null
    // and the result is dropped.
    const QPointer<QWidget> caller(context);
    const std::optional<QVariant> result = co_await OmSideSheet::right(child, context);
    if (!onResult || !caller || !result || !result->isValid())
        co_return;
    co_await onResult(*result);
}

void SideSheetHandler::openStructureFilter(QWidget* context, bool isGroupsPage, bool showViewToggle)
{
    auto filter = HolderProvider::read<app::StructureFilterCubit>(*context);
    // The selected structure and the view are read once, as the sheet opens; the callbacks share
    // ownership of the filter, so it outlives the page if need be.
    auto* sheet = new OmStructureFilterSideSheet(RegistryProvider::of(*context),
        { .selectedStructureId = filter->state().selectedStructureId,
            .onReset = [filter] { filter->resetFilter(); },
            .onSelect =
                [filter](const QString& id) {
                    foundation::fireAndForget(
                        filter->selectStructure(id), QStringLiteral("structure filter"));
                },
            .showViewToggle = showViewToggle && filter->shouldShowViewToggle(),
            .isExpansionTile = false,
            .isFloorPlanVisible = filter->state().isFloorPlanVisible,
            .isGroupsPage = isGroupsPage });
    new ViewChoiceListener(*sheet, filter);
    OpenerRouter::provide(*sheet, RouterView::around(*context));
    foundation::fireAndForget(openSideSheet(context, sheet), QStringLiteral("structure filter side sheet"));
}

} // namespace ui
