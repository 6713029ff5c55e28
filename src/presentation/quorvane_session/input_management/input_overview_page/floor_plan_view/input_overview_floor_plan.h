#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace app {
class EventManagementCubit;
struct FloorPlanRenderEvent;
class GetGroupsCubit;
class GetPhysicalDevicesCubit;
class StructureFilterCubit;
} // namespace app

namespace ui {

class OmAppBarTitle;

// The inputs overview as the selected floor with its device positions, luminaires in their groups'
// colours. A tap on a luminaire opens its first group on the floor plan, a tap on a sensor or push-button
// the input details of its device; nothing stays selected. The floating button creates a group and opens
// it on the floor plan.
class InputOverviewFloorPlan : public QWidget
{
    Q_OBJECT

public:
    // `parent` is the view that provides the page's holders.
    explicit InputOverviewFloorPlan(QWidget* parent);

    // What the plan reports: acts on a tap on a device position, and keeps nothing selected.
    void onRenderEvent(const app::FloorPlanRenderEvent& event);

private:
    QCoro::Task<> openPosition(QString devicePositionId);

    std::shared_ptr<app::GetGroupsCubit> m_groups;
    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    std::shared_ptr<app::EventManagementCubit> m_events;
    OmAppBarTitle* m_title = nullptr;
};

} // namespace ui
