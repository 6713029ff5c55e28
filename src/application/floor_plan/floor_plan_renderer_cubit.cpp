/*
 * Feeds input and outside changes into the renderer state: each handler asks the current state for
 * its successor and emits it. Room updates and selection events arrive through listeners set up in
 * the constructor. Pointer input comes as down, move and up, pan-and-zoom as start, update and
 * end, and the end step is what snaps the offset and returns to idle.
 */
#include "application/floor_plan/floor_plan_renderer_cubit.h"

#include "application/floor_plan/floor_plan_event.h"
#include "misc/event_listeners.h"
#include "misc/state_listeners.h"

namespace app {

FloorPlanRendererCubit::FloorPlanRendererCubit(std::shared_ptr<FloorPlanService> service,
    std::shared_ptr<domain::PlatformInfo> platformInfo, FloorPlanRendererState initial,
    std::shared_ptr<foundation::EventBus> eventBus)
    : BlocListenersMixin<foundation::Cubit<FloorPlanRendererState>>(std::move(initial))
    , m_service(std::move(service))
    , m_platformInfo(std::move(platformInfo))
    , m_eventBus(std::move(eventBus))
{
    // The listeners use the members, as the constructor parameters have already been moved from.
    foundation::listenToState(
        listeners(), *m_service, [this](const FloorPlanRooms& rooms) { emit(state().updateRooms(rooms)); });
    foundation::listenToEvent<SetSelectionFloorPlanEvent>(
        listeners(), *m_eventBus, [this](const std::shared_ptr<const SetSelectionFloorPlanEvent>& event) {
            // This replaces the selection directly, without asking the callback or adding an undo
            // step.
            emit(state().withSelectedIds(event->ids()));
        });
}

void FloorPlanRendererCubit::updateParentSize(double width, double height)
{
    emit(state().updateParentSize(width, height));
}

void FloorPlanRendererCubit::select(const FloorPlanRenderEvent& event)
{
    emit(state().select(event));
}

void FloorPlanRendererCubit::undo()
{
    emit(state().undo());
}

void FloorPlanRendererCubit::redo()
{
    emit(state().redo());
}

void FloorPlanRendererCubit::rotate(int turns)
{
    emit(state().rotate(turns));
}

void FloorPlanRendererCubit::center()
{
    emit(state().center());
}

void FloorPlanRendererCubit::onStartGesture(QPointF focalPoint, bool singlePointer)
{
    if (m_platformInfo->takesTouchGestures())
        emit(state().startGesture(focalPoint, singlePointer));
}

void FloorPlanRendererCubit::onUpdateGesture(QPointF focalPoint, double gestureScale)
{
    if (m_platformInfo->takesTouchGestures())
        emit(state().updateGesture(focalPoint, gestureScale));
}

void FloorPlanRendererCubit::onEndGesture()
{
    if (m_platformInfo->takesTouchGestures())
        emit(state().endGesture());
}

void FloorPlanRendererCubit::onPointerDown(const FloorPlanPointerEvent& event)
{
    // Outside multi-select the mode stays as it is; onPointerMove() still pans then, because it
    // does so in every mode but selecting.
    if (state().renderMode != FloorPlanRenderMode::multiSelect)
        return;
    // The button mask must equal the primary button exactly, so primary and another button held
    // together pan instead of selecting.
    const bool pans
        = event.kind == PointerDeviceKind::trackpad || event.buttons != FloorPlanPointerEvent::primaryButton;
    if (pans)
        emit(state().startMoving());
    else
        emit(state().startSelecting(event.localPosition));
}

void FloorPlanRendererCubit::onPointerMove(const FloorPlanPointerEvent& event)
{
    // Selecting takes the pointer's position, panning the finished offset: offset (10, 5) with
    // delta (3, -2) gives (13, 3).
    const FloorPlanRendererState& current = state();
    if (current.mode == FloorPlanGestureMode::selecting)
        emit(current.handlePointerMoveEvent(event.localPosition));
    else
        emit(current.handlePointerMoveEvent(current.offset + event.delta));
}

void FloorPlanRendererCubit::onPointerUp(const FloorPlanPointerEvent&)
{
    emit(state().endGesture());
}

void FloorPlanRendererCubit::onPanZoomStart()
{
    emit(state().startMoving());
}

void FloorPlanRendererCubit::onPanZoomUpdate(const FloorPlanPanZoomUpdate& event)
{
    const FloorPlanRendererState& current = state();
    // A rectangle being drawn has priority; zooming under it would shift the plan beneath its
    // fixed corner.
    if (current.mode == FloorPlanGestureMode::selecting)
        return;
    emit(current.handlePanZoomUpdate(current.scale * event.scale, current.offset + event.panDelta));
}

void FloorPlanRendererCubit::onPanZoomEnd()
{
    emit(state().handlePanZoomEnd());
}

void FloorPlanRendererCubit::onPointerSignal(const FloorPlanPointerSignal& event)
{
    if (!event.isScroll)
        return;
    const FloorPlanRendererState& current = state();
    // The two directions use inverse factors, so a step in and a step out cancel unless a scale
    // limit cuts one short.
    const double factor = event.scrollDelta.y() < 0 ? FloorPlanRendererState::wheelStep
                                                    : 1 / FloorPlanRendererState::wheelStep;
    emit(current.handleMouseScaling(QPointF(), current.scale * factor));
}

} // namespace app
