/*
 * Holds one of two views, floor plan or logical, and swaps it when the structure filter changes
 * its mode. The constructor and the filter's stream both go through choose, which does nothing if
 * the mode is unchanged. Page focus is passed to the current view if it takes part in it, and is
 * remembered for views built later.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/input_overview_base.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/quorvane_session/input_management/input_overview_page/floor_plan_view/input_overview_floor_plan.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/input_overview_logical.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {

InputOverviewBase::InputOverviewBase(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InputOverviewBase"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*parent);
    // m_floorPlan is still empty here and equals neither true nor false, so this first call builds
    // a view in either mode.
    choose(filter->showingFloorPlan());
    new detail::WatchingSubscription(
        *this, filter->stream().listen([this, filter](const auto&) { choose(filter->showingFloorPlan()); }));
}

void InputOverviewBase::pageFocusGained()
{
    m_focused = true;
    if (auto* focus = dynamic_cast<PageFocus*>(m_view))
        focus->pageFocusGained();
}

void InputOverviewBase::pageFocusLost()
{
    m_focused = false;
    if (auto* focus = dynamic_cast<PageFocus*>(m_view))
        focus->pageFocusLost();
}

void InputOverviewBase::choose(bool floorPlan)
{
    if (m_floorPlan == floorPlan)
        return;
    m_floorPlan = floorPlan;
    if (m_view) {
        // The old view hears of the loss only if the page has focus, which keeps its gains and
        // losses paired.
        if (auto* focus = dynamic_cast<PageFocus*>(m_view); focus && m_focused)
            focus->pageFocusLost();
        m_layout->removeWidget(m_view);
        m_view->hide();
        // The switch may be triggered from a control inside the old view, so deletion waits for
        // the event loop rather than destroying a widget whose code is still running.
        m_view->deleteLater();
    }
    m_view = floorPlan ? static_cast<QWidget*>(new InputOverviewFloorPlan(this))
                       : new InputOverviewLogical(this);
    m_layout->addWidget(m_view);
    if (auto* focus = dynamic_cast<PageFocus*>(m_view); focus && m_focused)
        focus->pageFocusGained();
}

} // namespace ui
