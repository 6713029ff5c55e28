#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_floor_plan.h"

#include "application/floor_plan/floor_plan_service.h"
#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "misc/state_listeners.h"
#include "presentation/floor_plan/floor_plan_renderer.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace ui {
namespace {

constexpr std::chrono::milliseconds dashboardPlanPause { 1 };

} // namespace

DashboardFloorPlan::DashboardFloorPlan(foundation::ServiceLocator& registry,
    std::shared_ptr<app::DashboardFloorPlanCubit> cubit, LightControlBottomSheet::Holders holders,
    QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_cubit(std::move(cubit))
    , m_holders(std::move(holders))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The plan comes after the view first shows, from timers: the floor's rooms with their lights (several
// milliseconds on a large floor) a turn after the first show, the plan's widgets in the next; together with
// the dashboard they made one long turn.
void DashboardFloorPlan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_planPending, true))
        QTimer::singleShot(dashboardPlanPause, Qt::PreciseTimer, this, &DashboardFloorPlan::prepareRooms);
}

// The plans of a session share the service that makes the selected floor's rooms; it starts on them when made
// and makes a large floor's a few milliseconds a turn. The plan's widgets come once the rooms are whole: a
// plan first drawn without them drew the whole floor in one turn when they came.
void DashboardFloorPlan::prepareRooms()
{
    const auto service = m_registry.get<app::FloorPlanService>();
    if (!service->isFilling()) {
        buildSoon();
        return;
    }
    foundation::listenToState(
        m_roomsWhole, *service,
        [this, filling = service.get()](const app::FloorPlanRooms&) {
            if (!filling->isFilling())
                buildSoon();
        },
        false);
}

void DashboardFloorPlan::buildSoon()
{
    if (!std::exchange(m_buildPending, true))
        QTimer::singleShot(dashboardPlanPause, Qt::PreciseTimer, this, &DashboardFloorPlan::buildPlan);
}

void DashboardFloorPlan::buildPlan()
{
    m_roomsWhole.dispose();
    auto* renderer
        = new FloorPlanRenderer([this](const app::FloorPlanRenderEvent& event) { return tapped(event); },
            app::FloorPlanRenderMode::lightValues);
    renderer->setObjectName(QStringLiteral("floorPlanRenderer"));
    layout()->addWidget(renderer);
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
