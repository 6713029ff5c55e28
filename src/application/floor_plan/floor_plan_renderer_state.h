#pragma once

#include "application/floor_plan/floor_plan_modes.h"
#include "application/floor_plan/floor_plan_render_event.h"
#include "application/floor_plan/floor_plan_rooms.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace app {

using FloorPlanIds = foundation::OrderedSet<QString>;
// The embedding screen's answer to a tap or rectangle: the ids to show selected, or none for no change.
using FloorPlanCallbackFunction = std::function<std::optional<FloorPlanIds>(const FloorPlanRenderEvent&)>;
// Shared so that states compare their callbacks by identity.
using FloorPlanCallback = std::shared_ptr<const FloorPlanCallbackFunction>;

// The smallest and largest allowed scale and the scale itself.
struct FloorPlanScale
{
    double minLimit = 1;
    double maxFactor = 1;
    double scale = 1;

    friend bool operator==(const FloorPlanScale&, const FloorPlanScale&) = default;
};

// The immutable state of one floor-plan renderer. Rooms are in display coordinates (origin at the top-left
// of the floor's box, y downwards, plan units); the view draws a display point p at
// area centre + offset + R((p - size / 2) * scale), R turning `rotation` quarter turns clockwise.
// Every operation returns a new state and copies what it does not name.
struct FloorPlanRendererState
{
    QSizeF parentSize;
    FloorPlanCallback callback;
    std::optional<QString> currentGroupId;
    FloorPlanRenderMode renderMode = FloorPlanRenderMode::normal;
    QList<FloorPlanRoom> rooms;
    FloorPlanGestureMode mode = FloorPlanGestureMode::idle;
    QSizeF size;
    double scale = 0;
    QPointF offset;
    int rotation = 0;
    FloorPlanIds selectedIds;
    QPointF parentOffset;
    double initialScale = 0;
    double minLimit = 0;
    double maxFactor = 0;
    QPointF initialFocalPoint;
    QPointF initialOffset;
    QPointF scaleAnchorPoint;
    QPointF scaleOffset;
    QPointF selectionOffset;
    FloorPlanIds currentSelectedIds;
    QList<FloorPlanIds> undoStack;
    QList<FloorPlanIds> redoStack;
    QString focusedId;

    static constexpr double parentOffsetY = 84;
    // Free space the snap leaves at the start edge of an overhanging plan, in logical pixels.
    static constexpr double snapMargin = 100;
    static constexpr double wheelStep = 1.1;
    // Side of a glyph's box in plan units.
    static constexpr double glyphSize = 0.6;

    static FloorPlanRendererState init(FloorPlanCallback callback, double width, double height,
        double parentOffsetX, FloorPlanRenderMode renderMode, std::optional<QString> currentGroupId);

    // Placing the plan.
    FloorPlanRendererState updateRooms(const FloorPlanRooms& next) const;
    FloorPlanRendererState updateParentSize(double width, double height) const;
    FloorPlanRendererState center() const;
    FloorPlanRendererState rotate(int turns) const;
    // Pans to `point`, or, while a rectangle is drawn, extends it to `point` (area coordinates).
    FloorPlanRendererState handlePointerMoveEvent(QPointF point) const;
    FloorPlanRendererState handleMouseScaling(QPointF anchor, double newScale) const;
    FloorPlanRendererState handlePanZoomUpdate(double newScale, QPointF newOffset) const;
    FloorPlanRendererState handlePanZoomEnd() const;
    FloorPlanRendererState startGesture(QPointF focalPoint, bool singlePointer) const;
    FloorPlanRendererState updateGesture(QPointF focalPoint, double gestureScale) const;
    FloorPlanRendererState endGesture() const;
    FloorPlanRendererState startMoving() const;
    // Starts a selection rectangle at `point` (area coordinates).
    FloorPlanRendererState startSelecting(QPointF point) const;

    // Selection.
    FloorPlanRendererState select(const FloorPlanRenderEvent& event) const;
    FloorPlanRendererState undo() const;
    FloorPlanRendererState redo() const;
    FloorPlanRendererState withSelectedIds(FloorPlanIds ids) const;
    bool hasUndo() const { return !undoStack.isEmpty(); }
    bool hasRedo() const { return !redoStack.isEmpty(); }
    bool isSelected(const QString& id) const
    {
        return selectedIds.contains(id) || currentSelectedIds.contains(id);
    }
    // In area coordinates, normalised.
    QRectF selectionRect() const;
    // The selection rectangle in unrotated plan pixels (plan units * scale, origin at the plan's top-left).
    QRectF rectPos() const;
    FloorPlanIds findSelectedDevicePositions() const;

    // Room labels: the room's width on the screen and the screen position (relative to the area's centre)
    // of the room box's corner that is top-left after rotation.
    double getRoomWidth(const FloorPlanRoom& room) const;
    QPointF getLabelPos(const FloorPlanRoom& room) const;
    // Where a display point is drawn, relative to the area's centre.
    QPointF toScreen(QPointF displayPoint) const;
    // The display point drawn at `screenPoint` (relative to the area's centre).
    QPointF toDisplay(QPointF screenPoint) const;

    // Pure helpers, open for tests.
    static FloorPlanScale calcScale(QSizeF planSize, double current, QSizeF parentSize);
    static double snapDimension(double a, double b);
    static QPointF turned(QPointF vector, int quarterTurns);
    static QList<FloorPlanRoom> toDisplayRooms(const foundation::OrderedSet<FloorPlanRoom>& rooms);
    static bool isSelectable(
        const FloorPlanDevicePosition& position, const std::optional<QString>& currentGroupId);
    static OmOpacity opacityOf(
        const FloorPlanDevicePosition& position, bool selectable, FloorPlanRenderMode mode);
    static bool isFilledOf(const FloorPlanDevicePosition& position, FloorPlanRenderMode mode);
    // The selectable position nearest to `point` (room display coordinates) strictly closer than `limit`;
    // the first on equal distances.
    static std::optional<FloorPlanDevicePosition> closestDevicePosition(
        const FloorPlanRoom& room, QPointF point, double limit);

    QPointF snapOffset() const;

    QString toString() const;

    friend bool operator==(const FloorPlanRendererState& a, const FloorPlanRendererState& b);

private:
    // Sets each glyph's flags in place; on rooms this state alone holds, nothing is copied.
    void setGlyphFlags();
    FloorPlanRendererState recordSelection(FloorPlanIds next) const;
    FloorPlanRendererState extendSelection(QPointF point) const;
    QPointF scaleAnchorPointFor(QPointF point) const;
    QSizeF turnedSize() const;
    std::optional<FloorPlanIds> ask(const FloorPlanRenderEvent& event) const;
};

} // namespace app
