#pragma once

#include "application/floor_plan/floor_plan_pointer_events.h"
#include "application/floor_plan/floor_plan_renderer_state.h"
#include "application/floor_plan/floor_plan_service.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/platform/platform_info.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <memory>

namespace app {

// The state holder of one floor-plan renderer: follows the service's rooms and selections set over the
// event bus, and turns pointer, trackpad, wheel, touch and button input into state operations. On the
// desktop, mouse, trackpad and wheel move the plan; the touch-gesture operations only act on devices that
// take touch gestures.
class FloorPlanRendererCubit : public BlocListenersMixin<foundation::Cubit<FloorPlanRendererState>>
{
public:
    FloorPlanRendererCubit(std::shared_ptr<FloorPlanService> service,
        std::shared_ptr<domain::PlatformInfo> platformInfo, FloorPlanRendererState initial,
        std::shared_ptr<foundation::EventBus> eventBus);

    void updateParentSize(double width, double height);
    void select(const FloorPlanRenderEvent& event);
    void undo();
    void redo();
    void rotate(int turns);
    void center();

    void onStartGesture(QPointF focalPoint, bool singlePointer);
    void onUpdateGesture(QPointF focalPoint, double gestureScale);
    void onEndGesture();

    void onPointerDown(const FloorPlanPointerEvent& event);
    void onPointerMove(const FloorPlanPointerEvent& event);
    void onPointerUp(const FloorPlanPointerEvent& event);
    void onPanZoomStart();
    void onPanZoomUpdate(const FloorPlanPanZoomUpdate& event);
    void onPanZoomEnd();
    void onPointerSignal(const FloorPlanPointerSignal& event);

private:
    std::shared_ptr<FloorPlanService> m_service;
    std::shared_ptr<domain::PlatformInfo> m_platformInfo;
    std::shared_ptr<foundation::EventBus> m_eventBus;
};

} // namespace app
