#pragma once

#include "application/floor_plan/floor_plan_render_event.h"
#include "application/floor_plan/floor_plan_renderer_state.h"
#include "misc/listeners.h"
#include "presentation/quorvane_session/dashboard_page/bottom_sheets/light_control_bottom_sheet.h"

#include <QWidget>

#include <memory>

namespace app {
class DashboardFloorPlanCubit;
}

namespace foundation {
class ServiceLocator;
}

namespace ui {

// The selected floor with the live state of its lights; a tap on a light of a group opens the light control
// sheet for that group, and the plan keeps nothing selected.
class DashboardFloorPlan : public QWidget
{
    Q_OBJECT

public:
    DashboardFloorPlan(foundation::ServiceLocator& registry,
        std::shared_ptr<app::DashboardFloorPlanCubit> cubit, LightControlBottomSheet::Holders holders,
        QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareRooms();
    void buildSoon();
    void buildPlan();
    std::optional<app::FloorPlanIds> tapped(const app::FloorPlanRenderEvent& event);

    foundation::ServiceLocator& m_registry;
    std::shared_ptr<app::DashboardFloorPlanCubit> m_cubit;
    LightControlBottomSheet::Holders m_holders;
    bool m_planPending = false;
    bool m_buildPending = false;
    // Waits for the rooms while the service makes them.
    foundation::Listeners m_roomsWhole;
};

} // namespace ui
