#include "presentation/floor_plan/floor_plan_hit_test.h"

#include <cmath>

namespace ui {

namespace {

app::FloorPlanRenderEvent eventOn(
    domain::StructureType type, const QString& id, QPointF origin, bool isLongPress)
{
    app::FloorPlanRenderEvent event;
    event.structureType = type;
    event.ids = { id };
    event.origin = origin;
    event.isLongPress = isLongPress;
    event.gesture = app::FloorPlanGesture::tap;
    return event;
}

std::optional<QString> glyphUnder(const app::FloorPlanRoom& room, QPointF point)
{
    const double half = app::FloorPlanRendererState::glyphSize / 2;
    const auto& positions = room.devicePositions.values();
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (!it->isSelectable || it->opacity == app::OmOpacity::invisible)
            continue;
        const QPointF d = point - it->position;
        if (std::abs(d.x()) <= half && std::abs(d.y()) <= half)
            return it->id;
    }
    return std::nullopt;
}

} // namespace

std::optional<app::FloorPlanRenderEvent> FloorPlanHitTest::hit(const app::FloorPlanRendererState& state,
    const QList<QPainterPath>& roomPaths, QPointF displayPoint, bool isLongPress)
{
    for (auto room = state.rooms.crbegin(); room != state.rooms.crend(); ++room) {
        if (auto id = glyphUnder(*room, displayPoint - room->offset))
            return eventOn(domain::StructureType::devicePosition, *id, QPointF(), isLongPress);
    }
    for (qsizetype i = state.rooms.size() - 1; i >= 0 && i < roomPaths.size(); --i) {
        const app::FloorPlanRoom& room = state.rooms[i];
        const QPointF inRoom = displayPoint - room.offset;
        if (!roomPaths[i].contains(inRoom))
            continue;
        const auto nearest = app::FloorPlanRendererState::closestDevicePosition(
            room, inRoom, isLongPress ? longPressLimit : tapLimit);
        if (nearest)
            return eventOn(domain::StructureType::devicePosition, nearest->id, inRoom, isLongPress);
        return eventOn(domain::StructureType::room, room.id, inRoom, isLongPress);
    }
    return std::nullopt;
}

} // namespace ui
