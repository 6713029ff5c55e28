#pragma once

#include <QString>

namespace app {

// How glyphs are classified and which buttons the bar shows; fixed for the life of a renderer.
enum class FloorPlanRenderMode { normal, lightValues, groupOverview, multiSelect };

// What the pointer is doing now.
enum class FloorPlanGestureMode { idle, selecting, moving };

// The kind of a reported gesture: a tap, a selection rectangle being drawn, or released.
enum class FloorPlanGesture { tap, update, end };

QString toText(FloorPlanRenderMode mode);
QString toText(FloorPlanGestureMode mode);
QString toText(FloorPlanGesture gesture);

} // namespace app
