#pragma once

#include <QPointF>

namespace app {

// The input the renderer's state holder takes, as the view reads it from the platform's events.

enum class PointerDeviceKind { mouse, trackpad, touch };

// A pointer press, move or release.
struct FloorPlanPointerEvent
{
    // Position in the window.
    QPointF windowPosition;
    // Position in the renderer's area; the selection rectangle starts here, so it starts under the pointer
    // wherever the area sits in the window.
    QPointF localPosition;
    // Movement since the previous event of this pointer.
    QPointF delta;
    PointerDeviceKind kind = PointerDeviceKind::mouse;
    // Pressed buttons as a mask; 1 is the primary button alone.
    int buttons = 0;

    static constexpr int primaryButton = 1;
};

// One update of a trackpad pan-and-zoom: the scale factor since the previous update and the pan since then.
struct FloorPlanPanZoomUpdate
{
    double scale = 1;
    QPointF panDelta;
};

// A pointer signal; only scrolling has a meaning for the plan.
struct FloorPlanPointerSignal
{
    bool isScroll = false;
    QPointF scrollDelta;
};

} // namespace app
