#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_floor_plan.h"

#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/floor_plan/floor_plan_renderer.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ui {

DashboardFloorPlan::DashboardFloorPlan(std::shared_ptr<app::DashboardFloorPlanCubit> cubit,
    LightControlBottomSheet::Holders holders, QWidget* parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_holders(std::move(holders))
    , m_renderer(
          new FloorPlanRenderer([this](const app::FloorPlanRenderEvent& event) { return tapped(event); },
              app::FloorPlanRenderMode::lightValues))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_renderer->setObjectName(QStringLiteral("floorPlanRenderer"));
    layout->addWidget(m_renderer);
}

// A long press counts as a tap; a light without a group and a room open nothing.
std::optional<app::FloorPlanIds> DashboardFloorPlan::tapped(const app::FloorPlanRenderEvent& event)
{
    const auto target = m_cubit->handleFloorPlanTapEvent(event.id());
    if (target && target->isLeft()) {
        foundation::fireAndForget(LightControlBottomSheet::show(this, target->leftValue(), m_holders),
            QStringLiteral("light control"));
    }
    return app::FloorPlanIds();
}

} // namespace ui
