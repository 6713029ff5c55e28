#pragma once

#include "application/floor_plan/floor_plan_renderer_state.h"

#include <QPainterPath>
#include <QPointF>

#include <optional>

namespace ui {

// What a tap or long press at a display point hits: a selectable glyph under the point, else, inside a room,
// the nearest selectable position closer than the limit (1.0 for a tap, 0.5 for a long press), else the room.
// Later rooms and positions lie on top of earlier ones. `roomPaths` holds each room's outline relative to its
// offset, in the order of the state's rooms.
class FloorPlanHitTest
{
public:
    static constexpr double tapLimit = 1.0;
    static constexpr double longPressLimit = 0.5;

    static std::optional<app::FloorPlanRenderEvent> hit(const app::FloorPlanRendererState& state,
        const QList<QPainterPath>& roomPaths, QPointF displayPoint, bool isLongPress);
};

} // namespace ui
