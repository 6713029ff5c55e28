#pragma once

#include "application/floor_plan/floor_plan_render_event.h"
#include "application/floor_plan/floor_plan_renderer_state.h"
#include "domain/light_management/building_structure/building_structures/device_position.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace app {
class DeviceAssignmentsCubit;
class IdentifyDevicesCubit;
} // namespace app

namespace ui {

class FloorPlanRenderer;

// The floor plan of the assignment page: a tap on an empty position stores the selected devices there
// (asking first when the position was planned for another type), a tap on a filled one lets its devices
// blink, a long press opens the position's sheet, and a long press on a room adds a position there.
class AssignmentFloorPlanView : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::shared_ptr<app::DeviceAssignmentsCubit> assignments;
        std::shared_ptr<app::IdentifyDevicesCubit> identify;
        // Empties the list selection; the page's blinking follows at once.
        std::function<void()> clearDeviceSelection;
    };

    explicit AssignmentFloorPlanView(Hooks hooks, QWidget* parent = nullptr);

    // None until a turn after the view first shows.
    FloorPlanRenderer* renderer() const { return m_renderer; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPlan();
    std::optional<app::FloorPlanIds> pressed(const app::FloorPlanRenderEvent& event);
    void blinkPosition(const QString& positionId);
    void stopBlinking();

    static QCoro::Task<> askIntendedUse(
        QPointer<AssignmentFloorPlanView> self, QString roomId, QPointF origin);
    static QCoro::Task<> openPositionSheet(QPointer<AssignmentFloorPlanView> self, QString positionId);
    static QCoro::Task<> storeSelection(
        QPointer<AssignmentFloorPlanView> self, domain::DevicePosition position);

    Hooks m_hooks;
    FloorPlanRenderer* m_renderer = nullptr;
    bool m_planPending = false;
};

} // namespace ui
