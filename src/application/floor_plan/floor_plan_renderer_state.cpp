/*
 * Computes each next state of a floor-plan renderer as a changed copy. updateRooms() converts the
 * service's rooms to display coordinates, measures the plan and flags the glyphs; the gesture
 * operations then change scale, offset, mode and selection. The offset is the shift of the plan's
 * centre from the parent's centre in screen units, and rotation counts quarter turns about that
 * centre. Selections pass through ask(), which calls the embedding screen, and its answers are
 * recorded with undo history. The zoom operations clamp against stored limits, which therefore
 * have to follow the sizes of plan and parent.
 */
#include "application/floor_plan/floor_plan_renderer_state.h"

#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using domain::DeviceType;

QPointF scaled(QSizeF size, double factor)
{
    return QPointF(size.width() * factor, size.height() * factor);
}

QPointF centreOf(QSizeF size)
{
    return QPointF(size.width() / 2, size.height() / 2);
}

QSizeF boxSizeOf(const QList<QPointF>& corners)
{
    return foundation::toBoundingRect(corners).size();
}

// std::clamp() requires ordered limits, and these can cross. A plan of 0.5 by 10 with minLimit 4
// has maxFactor 2, so a value of 3 is raised to 4 and then cut to 2.
double clampScale(double value, double minLimit, double maxFactor)
{
    // A plan shorter than one unit on a side has maxFactor below minLimit; maxFactor wins then.
    return std::min(std::max(value, minLimit), maxFactor);
}

// False for a position without devices as well as for one whose devices are all ungrouped.
bool hasAnyGroup(const FloorPlanDevicePosition& position)
{
    return std::ranges::any_of(
        position.devices, [](const FloorPlanDevice& device) { return !device.groups->isEmpty(); });
}

FloorPlanIds united(const FloorPlanIds& a, const FloorPlanIds& b)
{
    FloorPlanIds out = a;
    for (const QString& id : b)
        out.insert(id);
    return out;
}

FloorPlanIds without(const FloorPlanIds& a, const FloorPlanIds& b)
{
    FloorPlanIds out = a;
    for (const QString& id : b)
        out.remove(id);
    return out;
}

bool samePoints(QPointF a, QPointF b)
{
    return foundation::samePoint(a, b);
}

// QSizeF's own comparison is fuzzy; comparing the sides exactly lets even the smallest resize
// count as a change.
bool sameSizes(QSizeF a, QSizeF b)
{
    return a.width() == b.width() && a.height() == b.height();
}

QString sizeText(QSizeF size)
{
    return QStringLiteral("Size(") + foundation::doubleText(size.width()) + QStringLiteral(", ")
        + foundation::doubleText(size.height()) + QStringLiteral(")");
}

} // namespace

FloorPlanRendererState FloorPlanRendererState::init(FloorPlanCallback callback, double width, double height,
    double parentOffsetX, FloorPlanRenderMode renderMode, std::optional<QString> currentGroupId)
{
    FloorPlanRendererState state;
    state.parentSize = QSizeF(width, height);
    state.callback = std::move(callback);
    state.currentGroupId = std::move(currentGroupId);
    state.renderMode = renderMode;
    // There are no rooms yet, so calcScale() answers with its defaults until updateRooms() has
    // measured a plan.
    state.size = QSizeF(0, 0);
    state.parentOffset = QPointF(parentOffsetX, parentOffsetY);
    return state;
}

// Finds the zoom limits for a plan and brings the current scale within them. A plan of 20 by 10 in
// a parent of 800 by 600 fits at min(40, 60) = 40, so the limits are 40 and 10 * 40 = 400. Callers
// pass 0 as the current scale to get the fitted one.
FloorPlanScale FloorPlanRendererState::calcScale(QSizeF planSize, double current, QSizeF parentSize)
{
    // A plan without extent would divide by zero below.
    if (planSize.width() <= 0 || planSize.height() <= 0)
        return FloorPlanScale {};
    const double fit
        = std::min(parentSize.width() / planSize.width(), parentSize.height() / planSize.height());
    FloorPlanScale out;
    // The lower limit stays at 1 or above, so a plan 2000 wide in a parent 800 wide is not shrunk
    // to 0.4 but overflows.
    out.minLimit = std::max(fit, 1.0);
    out.maxFactor = std::min(planSize.width(), planSize.height()) * out.minLimit;
    out.scale = clampScale(current, out.minLimit, out.maxFactor);
    return out;
}

// Returns the correction for one axis, where a is the free space on either side of a centred plan
// and b its offset; a + b and a - b are the gaps at the two edges. With a = 50 and b = 80 the gaps
// are 130 and -30, and given a margin of at most 100 the result is -30, which brings the
// overflowing edge flush. When both gaps are positive, or both negative, nothing moves.
double FloorPlanRendererState::snapDimension(double a, double b)
{
    const double near = a + b;
    const double far = a - b;
    // The smaller of two moves wins: reducing the near gap to the margin, or bringing the far edge
    // back to the parent's edge.
    if (near - snapMargin > 0 && far < 0)
        return -std::min(near - snapMargin, -far);
    if (near < 0 && far - snapMargin > 0)
        return std::min(far - snapMargin, -near);
    return 0;
}

// Turns in exact quarter steps, clockwise on a screen whose y points down: (1, 0) becomes (0, 1)
// after one turn. Negative counts undo a turn, as -1 is taken as 3, and rectPos() and toDisplay()
// rely on that.
QPointF FloorPlanRendererState::turned(QPointF vector, int quarterTurns)
{
    switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
        return QPointF(-vector.y(), vector.x());
    case 2:
        return QPointF(-vector.x(), -vector.y());
    case 3:
        return QPointF(vector.y(), -vector.x());
    default:
        return vector;
    }
}

// Converts coordinates only; the glyph flags keep the values the rooms came with.
QList<FloorPlanRoom> FloorPlanRendererState::toDisplayRooms(
    const foundation::OrderedSet<FloorPlanRoom>& rooms)
{
    return displayRooms(rooms, [](FloorPlanDevicePosition&) {});
}

// Each position is copied once: a floor holds thousands, and each carries its devices and their groups.
QList<FloorPlanRoom> FloorPlanRendererState::displayRooms(const foundation::OrderedSet<FloorPlanRoom>& rooms,
    const std::function<void(FloorPlanDevicePosition&)>& finish)
{
    QList<QPointF> all;
    for (const FloorPlanRoom& room : rooms)
        all.append(room.absoluteCorners());
    const QRectF plan = foundation::toBoundingRect(all);
    // Subtracting the plan's corner moves the display rooms to the origin, so that half the size
    // is the plan's centre, as toScreen() and rectPos() assume.
    const double x0 = plan.left();
    const double y0 = plan.top();
    const double planHeight = plan.height();

    QList<FloorPlanRoom> out;
    out.reserve(static_cast<qsizetype>(rooms.size()));
    for (const FloorPlanRoom& room : rooms) {
        const double h = boxSizeOf(room.corners).height();
        FloorPlanRoom next;
        next.id = room.id;
        next.name = room.name;
        next.groups = room.groups;
        // The y axis is mirrored twice, for the room within the plan and for the contents within
        // the room. In a plan 10 high that starts at 0, a room at 2 with height 3 lands at 10 - 2
        // - 3 = 5, which leaves above it the space that was beyond it before.
        next.offset = QPointF(room.offset.x() - x0, planHeight - (room.offset.y() - y0) - h);
        for (const QPointF& corner : room.corners)
            next.corners.append(QPointF(corner.x(), h - corner.y()));
        next.devicePositions.reserve(room.devicePositions.size());
        for (FloorPlanDevicePosition position : room.devicePositions) {
            position.position = QPointF(position.position.x(), h - position.position.y());
            // The position is finished before it enters the set, because its equality and hash
            // cover both the coordinates and the flags.
            finish(position);
            next.devicePositions.insert(std::move(position));
        }
        out.append(std::move(next));
    }
    return out;
}

// Decides whether a position can be picked for the current group. The order of the checks matters:
// an empty position, one with only emergency lights and a switch are refused before the sensor and
// grouping rules are reached.
bool FloorPlanRendererState::isSelectable(
    const FloorPlanDevicePosition& position, const std::optional<QString>& currentGroupId)
{
    // Without a current group there is nothing to match, so even an empty position is selectable.
    if (!currentGroupId)
        return true;
    if (position.devices.isEmpty())
        return false;
    // all_of is also true for an empty set, but empty positions have already returned. A single
    // device of another kind is enough to pass this check.
    const bool onlyEmergency = std::ranges::all_of(position.devices,
        [](const FloorPlanDevice& device) { return device.lightType == domain::LightType::emergencyLight; });
    if (onlyEmergency)
        return false;
    if (position.plannedType == DeviceType::basicSwitch)
        return false;
    if (position.plannedType == DeviceType::basicSensor)
        return true;
    if (!hasAnyGroup(position))
        return true;
    // With B as the current group, a light position in A and B passes, while one only in A does
    // not.
    return std::ranges::any_of(position.devices, [&](const FloorPlanDevice& device) {
        return std::ranges::any_of(
            *device.groups, [&](const domain::Group& group) { return group.id() == *currentGroupId; });
    });
}

// Chooses the glyph's opacity from the render mode. The selectable argument matters in
// multi-select alone; lightValues judges a light by its grouping instead.
OmOpacity FloorPlanRendererState::opacityOf(
    const FloorPlanDevicePosition& position, bool selectable, FloorPlanRenderMode mode)
{
    const bool empty = position.devices.isEmpty();
    switch (mode) {
    case FloorPlanRenderMode::normal:
        return OmOpacity::active;
    case FloorPlanRenderMode::lightValues:
        if (empty)
            return OmOpacity::invisible;
        if (position.plannedType != DeviceType::light)
            return OmOpacity::active;
        return hasAnyGroup(position) ? OmOpacity::active : OmOpacity::notSelectable;
    case FloorPlanRenderMode::groupOverview:
        return empty ? OmOpacity::invisible : OmOpacity::active;
    case FloorPlanRenderMode::multiSelect:
        if (empty)
            return OmOpacity::invisible;
        return selectable ? OmOpacity::active : OmOpacity::notSelectable;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return OmOpacity::active;
}

bool FloorPlanRendererState::isFilledOf(const FloorPlanDevicePosition& position, FloorPlanRenderMode mode)
{
    if (position.devices.isEmpty())
        return false;
    // Only lights in the lightValues mode show their on state; any other position that holds a
    // device is filled.
    if (mode != FloorPlanRenderMode::lightValues || position.plannedType != DeviceType::light)
        return true;
    for (const FloorPlanDevice& device : position.devices) {
        for (const domain::Group& group : *device.groups) {
            // The first group found decides, because the loops return on it; an unknown on state
            // counts as off. A light without groups falls through to unfilled.
            const auto& onState = group.lightParameter().onState();
            return onState && onState->on;
        }
    }
    return false;
}

// Finds the nearest selectable position to a point given in the room's own coordinates, or nothing
// when none is closer than the limit.
std::optional<FloorPlanDevicePosition> FloorPlanRendererState::closestDevicePosition(
    const FloorPlanRoom& room, QPointF point, double limit)
{
    std::optional<FloorPlanDevicePosition> best;
    double bestDistance = limit;
    for (const FloorPlanDevicePosition& position : room.devicePositions) {
        if (!position.isSelectable)
            continue;
        const double distance
            = std::hypot(position.position.x() - point.x(), position.position.y() - point.y());
        // The comparison is strict: a position exactly at the limit is not taken, and of two
        // equally distant ones the earlier stays.
        if (distance < bestDistance) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}

// The selectable flag has to be set first, as the opacity is derived from it.
void FloorPlanRendererState::flagGlyph(FloorPlanDevicePosition& position) const
{
    position.isSelectable = isSelectable(position, currentGroupId);
    position.opacity = opacityOf(position, position.isSelectable, renderMode);
    position.isFilled = isFilledOf(position, renderMode);
}

// Takes over new rooms from the service. With an unchanged focus the zoom, offset and rotation
// carry on, the zoom only being brought within the new limits; a changed focus frames the focused
// room, or the whole plan when that room is not found.
FloorPlanRendererState FloorPlanRendererState::updateRooms(const FloorPlanRooms& next) const
{
    FloorPlanRendererState out = *this;
    QList<QPointF> all;
    for (const FloorPlanRoom& room : next.rooms)
        all.append(room.absoluteCorners());
    out.size = foundation::toBoundingRect(all).size();
    out.rooms
        = displayRooms(next.rooms, [&out](FloorPlanDevicePosition& position) { out.flagGlyph(position); });

    const bool focusChanged = next.focusedId != focusedId;
    const FloorPlanScale plan = calcScale(out.size, focusChanged ? 0 : scale, parentSize);
    // The limits are those of the whole plan, even when the scale below is fitted to a single
    // room, so the user can zoom out again.
    out.minLimit = plan.minLimit;
    out.maxFactor = plan.maxFactor;
    out.scale = plan.scale;
    if (focusChanged) {
        const auto focused = std::ranges::find_if(
            out.rooms, [&](const FloorPlanRoom& room) { return room.id == next.focusedId; });
        const bool found = focused != out.rooms.end();
        const QSizeF box = found ? boxSizeOf(focused->corners) : out.size;
        // Fits the room's box instead of the plan's. In an 800 by 600 parent, a plan of 20 by 10
        // gives 40, and a room of 4 by 5 raises it to min(200, 120) = 120.
        out.scale = calcScale(box, plan.scale, parentSize).scale;
        // Brings the room's centre to the parent's centre. For a plan centre of (10, 5), a room
        // centre of (5, 5) and scale 120, the offset is (600, 0). The formula holds only for an
        // unturned plan, hence the rotation of 0 below.
        out.offset = found
            ? (centreOf(out.size) - foundation::toBoundingRect(focused->absoluteCorners()).center())
                * out.scale
            : QPointF();
        out.rotation = 0;
    }
    // Cleared on every update, with or without a new focus, since the ids and the history may name
    // positions that the new rooms no longer hold.
    out.selectedIds.clear();
    out.currentSelectedIds.clear();
    out.undoStack.clear();
    out.redoStack.clear();
    out.focusedId = next.focusedId;
    return out;
}

// Adapts the limits to a resized parent and keeps the offset. A 20 by 10 plan at scale 40 goes to
// 60 when the parent grows to 1200 by 900, because 60 is then the lower limit; a scale already
// within the limits stays.
FloorPlanRendererState FloorPlanRendererState::updateParentSize(double width, double height) const
{
    FloorPlanRendererState out = *this;
    out.parentSize = QSizeF(width, height);
    const FloorPlanScale fitted = calcScale(size, scale, out.parentSize);
    out.minLimit = fitted.minLimit;
    out.maxFactor = fitted.maxFactor;
    out.scale = fitted.scale;
    return out;
}

// Returns to the fitted, unturned and centred view; the selection and its history stay.
FloorPlanRendererState FloorPlanRendererState::center() const
{
    FloorPlanRendererState out = *this;
    out.scale = calcScale(size, 0, parentSize).scale;
    out.offset = QPointF();
    out.rotation = 0;
    return out;
}

QSizeF FloorPlanRendererState::turnedSize() const
{
    return rotation % 2 == 1 ? size.transposed() : size;
}

// Returns the offset with both axes corrected. The free space is half of what the plan leaves over
// and is negative where the plan is larger than the parent.
QPointF FloorPlanRendererState::snapOffset() const
{
    const QPointF onScreen = scaled(turnedSize(), scale);
    const QPointF free((parentSize.width() - onScreen.x()) / 2, (parentSize.height() - onScreen.y()) / 2);
    return offset + QPointF(snapDimension(free.x(), offset.x()), snapDimension(free.y(), offset.y()));
}

FloorPlanRendererState FloorPlanRendererState::rotate(int turns) const
{
    FloorPlanRendererState out = *this;
    // Guarded modulo: a negative turn count must still land in 0..3.
    out.rotation = (((rotation + turns) % 4) + 4) % 4;
    // A quarter turn swaps the sides and so the limits: a 20 by 10 plan in an 800 by 600 parent
    // fits at 40 upright, but at min(80, 30) = 30 when turned.
    const FloorPlanScale fitted
        = calcScale(out.rotation % 2 == 1 ? size.transposed() : size, scale, parentSize);
    out.minLimit = fitted.minLimit;
    out.maxFactor = fitted.maxFactor;
    out.scale = fitted.scale;
    out.offset = snapOffset();
    return out;
}

FloorPlanRendererState FloorPlanRendererState::handlePointerMoveEvent(QPointF point) const
{
    if (mode == FloorPlanGestureMode::selecting)
        return extendSelection(point);
    FloorPlanRendererState out = *this;
    // Here the point is the finished offset and not a pointer position; snapping waits until the
    // gesture ends.
    out.offset = point;
    return out;
}

// The point is ignored and the offset stays, so the zoom is centred on the plan's centre. Setting
// the mode to idle also ends a gesture in progress.
FloorPlanRendererState FloorPlanRendererState::handleMouseScaling(QPointF, double newScale) const
{
    FloorPlanRendererState out = *this;
    out.scale = clampScale(newScale, minLimit, maxFactor);
    out.mode = FloorPlanGestureMode::idle;
    return out;
}

// Both values are absolute, already combined with the current ones by the caller. The offset may
// go past the edges until handlePanZoomEnd() snaps it.
FloorPlanRendererState FloorPlanRendererState::handlePanZoomUpdate(double newScale, QPointF newOffset) const
{
    FloorPlanRendererState out = *this;
    out.scale = clampScale(newScale, minLimit, maxFactor);
    out.offset = newOffset;
    return out;
}

FloorPlanRendererState FloorPlanRendererState::handlePanZoomEnd() const
{
    FloorPlanRendererState out = *this;
    out.offset = snapOffset();
    out.mode = FloorPlanGestureMode::idle;
    return out;
}

// Expresses the way from the focal point to the plan's centre as a fraction of the scaled plan.
// With a parent of 800 by 600, no offset, a plan drawn at 800 by 400 and the point (600, 300), the
// result is (-200 / 800, 0) = (-0.25, 0).
QPointF FloorPlanRendererState::scaleAnchorPointFor(QPointF point) const
{
    const QPointF toCentre = offset - (point - centreOf(parentSize));
    const QPointF plan = scaled(size, scale);
    // An empty plan has no extent to take fractions of; its anchor stays at the centre.
    return QPointF(plan.x() > 0 ? toCentre.x() / plan.x() : 0, plan.y() > 0 ? toCentre.y() / plan.y() : 0);
}

FloorPlanRendererState FloorPlanRendererState::startGesture(QPointF focalPoint, bool singlePointer) const
{
    // In multi-select one pointer draws the rectangle, while more than one still pan and zoom.
    if (renderMode == FloorPlanRenderMode::multiSelect && singlePointer)
        return startSelecting(focalPoint);
    FloorPlanRendererState out = *this;
    out.mode = FloorPlanGestureMode::moving;
    // updateGesture() computes from these starting values, because its scale and focal point are
    // measured against the start of the gesture and not the previous update.
    out.initialScale = scale;
    out.initialFocalPoint = focalPoint;
    out.initialOffset = offset;
    out.scaleAnchorPoint = scaleAnchorPointFor(focalPoint);
    return out;
}

FloorPlanRendererState FloorPlanRendererState::updateGesture(QPointF focalPoint, double gestureScale) const
{
    if (mode == FloorPlanGestureMode::selecting)
        return extendSelection(focalPoint);
    FloorPlanRendererState out = *this;
    const double nextScale = clampScale(gestureScale * initialScale, minLimit, maxFactor);
    // Multiplying the growth by the anchor keeps the focal point in place. When a 20 by 10 plan
    // goes from scale 40 to 60 it grows by (400, 200), and an anchor of (-0.25, 0) shifts it by
    // (-100, 0).
    const QPointF grown = scaled(size, nextScale) - scaled(size, scale);
    // Growth is measured from the last scale, so the shifts of successive updates add up to that
    // of the whole gesture.
    out.scaleOffset
        = scaleOffset + QPointF(grown.x() * scaleAnchorPoint.x(), grown.y() * scaleAnchorPoint.y());
    out.offset = initialOffset + (focalPoint - initialFocalPoint) + out.scaleOffset;
    out.scale = nextScale;
    return out;
}

// Finishes panning, zooming and selecting alike: a drawn rectangle is put to the screen once more,
// its answer joins the selection, the plan snaps and the gesture fields are reset.
FloorPlanRendererState FloorPlanRendererState::endGesture() const
{
    FloorPlanIds added = currentSelectedIds;
    if (mode == FloorPlanGestureMode::selecting) {
        FloorPlanRenderEvent event;
        event.structureType = domain::StructureType::devicePosition;
        // The rectangle as released: the last move's answer may not have seen its last growth yet.
        event.ids = findSelectedDevicePositions();
        event.selectedIds = selectedIds;
        event.gesture = FloorPlanGesture::end;
        // This answer replaces the provisional ids of the last move; without a callback nothing is
        // added.
        added = ask(event).value_or(FloorPlanIds {});
    }
    // Ending a pan with no provisional ids leaves the selection equal, so it adds no undo step.
    FloorPlanRendererState out = recordSelection(united(selectedIds, added));
    out.currentSelectedIds.clear();
    out.mode = FloorPlanGestureMode::idle;
    out.offset = snapOffset();
    out.initialOffset = QPointF();
    // updateGesture() adds to this shift and startGesture() does not clear it; left over, it would
    // displace the next pinch.
    out.scaleOffset = QPointF();
    // startSelecting() sets only the first corner, so an old extent would give the next rectangle
    // a size before the pointer moves.
    out.selectionOffset = QPointF();
    return out;
}

FloorPlanRendererState FloorPlanRendererState::startMoving() const
{
    FloorPlanRendererState out = *this;
    out.mode = FloorPlanGestureMode::moving;
    return out;
}

FloorPlanRendererState FloorPlanRendererState::startSelecting(QPointF point) const
{
    FloorPlanRendererState out = *this;
    out.mode = FloorPlanGestureMode::selecting;
    out.initialFocalPoint = point;
    return out;
}

// No value means that nobody was there to answer, which callers distinguish from an empty answer.
std::optional<FloorPlanIds> FloorPlanRendererState::ask(const FloorPlanRenderEvent& event) const
{
    if (!callback || !*callback)
        return std::nullopt;
    return (*callback)(event);
}

FloorPlanRendererState FloorPlanRendererState::extendSelection(QPointF point) const
{
    FloorPlanRenderEvent event;
    event.structureType = domain::StructureType::devicePosition;
    // Taken before the rectangle grows: the screen hears of the rectangle it saw at the previous move.
    event.ids = findSelectedDevicePositions();
    event.selectedIds = selectedIds;
    event.gesture = FloorPlanGesture::update;
    FloorPlanRendererState out = *this;
    // The answer is provisional and kept apart from the selection until endGesture() merges it.
    // Without an answer the previous provisional ids stay.
    if (auto answer = ask(event))
        out.currentSelectedIds = std::move(*answer);
    out.selectionOffset = point - initialFocalPoint;
    return out;
}

// Sets the selection and makes it undoable. An equal selection adds no undo step and keeps the
// redo steps; a different one discards them, as they continued from the old selection.
FloorPlanRendererState FloorPlanRendererState::recordSelection(FloorPlanIds next) const
{
    FloorPlanRendererState out = *this;
    if (next != selectedIds) {
        out.undoStack.append(selectedIds);
        out.redoStack.clear();
    }
    out.selectedIds = std::move(next);
    return out;
}

// Applies a tap or long press. The event is completed with the current selection, and the screen's
// answer decides which ids are affected.
FloorPlanRendererState FloorPlanRendererState::select(const FloorPlanRenderEvent& event) const
{
    FloorPlanRenderEvent asked = event;
    asked.selectedIds = selectedIds;
    const std::optional<FloorPlanIds> answer = ask(asked);
    if (!answer)
        return *this;
    // Only the first id of the event decides between adding and removing.
    const bool wasSelected = selectedIds.contains(asked.id());
    // With {a, b} selected and the answer {b, c}, a tap on b leaves {a}, while a tap on c gives
    // {a, b, c}.
    if (renderMode == FloorPlanRenderMode::multiSelect)
        return recordSelection(wasSelected ? without(selectedIds, *answer) : united(selectedIds, *answer));
    // In the other modes the answer replaces the selection, and a tap on something already
    // selected clears it.
    return recordSelection(wasSelected ? FloorPlanIds {} : *answer);
}

FloorPlanRendererState FloorPlanRendererState::undo() const
{
    if (undoStack.isEmpty())
        return *this;
    FloorPlanRendererState out = *this;
    out.selectedIds = out.undoStack.takeLast();
    // selectedIds is still this state's own value, the selection being left, so redo() can return
    // to it.
    out.redoStack.append(selectedIds);
    return out;
}

// Mirrors undo(): the selection being left goes back on the undo stack, and the remaining redo
// steps stay.
FloorPlanRendererState FloorPlanRendererState::redo() const
{
    if (redoStack.isEmpty())
        return *this;
    FloorPlanRendererState out = *this;
    out.selectedIds = out.redoStack.takeLast();
    out.undoStack.append(selectedIds);
    return out;
}

// Neither asks the screen nor touches the history, so undo() cannot return to the selection
// replaced here.
FloorPlanRendererState FloorPlanRendererState::withSelectedIds(FloorPlanIds ids) const
{
    FloorPlanRendererState out = *this;
    out.selectedIds = std::move(ids);
    return out;
}

// Normalized because a drag up or left has a negative extent: start (50, 40) with extent (-30,
// -10) covers (20, 30) to (50, 40).
QRectF FloorPlanRendererState::selectionRect() const
{
    return QRectF(initialFocalPoint, initialFocalPoint + selectionOffset).normalized();
}

// Carries the selection rectangle from the parent's area into the scaled, unturned plan, where
// findSelectedDevicePositions() compares it with the glyphs.
QRectF FloorPlanRendererState::rectPos() const
{
    const QPointF planCentre = scaled(size, scale) / 2;
    // Aligns the two centres: for a parent of 800 by 600, a plan drawn at 800 by 400 and no
    // offset, the shift is (0, -100), which takes the parent's centre (400, 300) to the plan's
    // centre (400, 200).
    const QPointF shift = planCentre - centreOf(parentSize) - offset;
    const QRectF moved = selectionRect().translated(shift);
    // Quarter turns keep the sides parallel to the axes, so two opposite corners are enough; they
    // may swap sides, which normalizing puts right.
    const QPointF a = turned(moved.topLeft() - planCentre, -rotation) + planCentre;
    const QPointF b = turned(moved.bottomRight() - planCentre, -rotation) + planCentre;
    return QRectF(a, b).normalized();
}

// Collects the selectable positions whose whole glyph square lies within the selection rectangle.
// Glyphs grow with the scale, so the square does too.
FloorPlanIds FloorPlanRendererState::findSelectedDevicePositions() const
{
    const QRectF area = rectPos();
    const double side = glyphSize * scale;
    FloorPlanIds out;
    for (const FloorPlanRoom& room : rooms) {
        for (const FloorPlanDevicePosition& position : room.devicePositions) {
            // Positions already selected are left out, so the screen is asked only about
            // additions.
            if (!position.isSelectable || selectedIds.contains(position.id))
                continue;
            const QPointF centre = (room.offset + position.position) * scale;
            const QRectF square(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
            const QRectF inside = square.intersected(area);
            const double diagonal = std::hypot(inside.width(), inside.height());
            // The intersection has the full diagonal only when the square is completely covered:
            // for a side of 10, a half-covered glyph gives about 11.2 against 14.1 and is not
            // taken.
            if (!inside.isEmpty() && diagonal >= std::hypot(side, side))
                out.insert(position.id);
        }
    }
    return out;
}

// Gives the room's width as drawn, which after an odd number of quarter turns is its scaled
// height.
double FloorPlanRendererState::getRoomWidth(const FloorPlanRoom& room) const
{
    const QSizeF box = boxSizeOf(room.corners);
    return (rotation % 2 == 1 ? box.height() : box.width()) * scale;
}

// Returns the upper left corner of the room as drawn, measured from the parent's centre.
QPointF FloorPlanRendererState::getLabelPos(const FloorPlanRoom& room) const
{
    const QSizeF box = boxSizeOf(room.corners) * scale;
    const QPointF q = room.offset * scale - scaled(size, scale) / 2;
    const QPointF p = offset + turned(q, rotation);
    // p is where the room's unturned upper left corner ends up. After one turn it is the upper
    // right one, so a room scaled to 200 by 100 needs 100, its height, taken off x.
    switch (rotation) {
    case 1:
        return p - QPointF(box.height(), 0);
    case 2:
        return p - QPointF(box.width(), box.height());
    case 3:
        return p - QPointF(0, box.width());
    default:
        return p;
    }
}

// Maps a display point to screen units from the parent's centre. In a 20 by 10 plan at scale 40,
// with one turn and no offset, (20, 5) is (10, 0) from the centre, scales to (400, 0) and turns to
// (0, 400).
QPointF FloorPlanRendererState::toScreen(QPointF displayPoint) const
{
    return offset + turned((displayPoint - centreOf(size)) * scale, rotation);
}

// Reverses toScreen() step by step, taking (0, 400) of that example back to (20, 5).
QPointF FloorPlanRendererState::toDisplay(QPointF screenPoint) const
{
    // A scale of 0 draws the plan as a single point, which cannot be divided back, so the plan's
    // centre is the answer.
    if (scale == 0)
        return centreOf(size);
    return turned(screenPoint - offset, -rotation) / scale + centreOf(size);
}

QString FloorPlanRendererState::toString() const
{
    return foundation::TextForm(QStringLiteral("FloorPlanRendererState"))
        .field(QStringLiteral("parentSize"), sizeText(parentSize))
        .field(QStringLiteral("callback"), callback ? QStringLiteral("Closure") : QStringLiteral("null"))
        .field(QStringLiteral("currentGroupId"), currentGroupId)
        .field(QStringLiteral("renderMode"), renderMode)
        .field(QStringLiteral("rooms"), rooms)
        .field(QStringLiteral("mode"), mode)
        .field(QStringLiteral("size"), sizeText(size))
        .field(QStringLiteral("scale"), scale)
        .field(QStringLiteral("offset"), foundation::pointText(offset))
        .field(QStringLiteral("rotation"), rotation)
        .field(QStringLiteral("selectedIds"), selectedIds)
        .field(QStringLiteral("parentOffset"), foundation::pointText(parentOffset))
        .field(QStringLiteral("initialScale"), initialScale)
        .field(QStringLiteral("minLimit"), minLimit)
        .field(QStringLiteral("maxFactor"), maxFactor)
        .field(QStringLiteral("initialFocalPoint"), foundation::pointText(initialFocalPoint))
        .field(QStringLiteral("initialOffset"), foundation::pointText(initialOffset))
        .field(QStringLiteral("scaleAnchorPoint"), foundation::pointText(scaleAnchorPoint))
        .field(QStringLiteral("scaleOffset"), foundation::pointText(scaleOffset))
        .field(QStringLiteral("selectionOffset"), foundation::pointText(selectionOffset))
        .field(QStringLiteral("currentSelectedIds"), currentSelectedIds)
        .field(QStringLiteral("undoStack"), undoStack)
        .field(QStringLiteral("redoStack"), redoStack)
        .field(QStringLiteral("focusedId"), focusedId)
        .toString();
}

// Compares the same fields that toString() lists, including gesture values and undo history, so
// states that look alike on the screen can still differ.
bool operator==(const FloorPlanRendererState& a, const FloorPlanRendererState& b)
{
    return sameSizes(a.parentSize, b.parentSize) && a.callback == b.callback
        && a.currentGroupId == b.currentGroupId && a.renderMode == b.renderMode && a.rooms == b.rooms
        && a.mode == b.mode && sameSizes(a.size, b.size) && a.scale == b.scale
        && samePoints(a.offset, b.offset) && a.rotation == b.rotation && a.selectedIds == b.selectedIds
        && samePoints(a.parentOffset, b.parentOffset) && a.initialScale == b.initialScale
        && a.minLimit == b.minLimit && a.maxFactor == b.maxFactor
        && samePoints(a.initialFocalPoint, b.initialFocalPoint)
        && samePoints(a.initialOffset, b.initialOffset) && samePoints(a.scaleAnchorPoint, b.scaleAnchorPoint)
        && samePoints(a.scaleOffset, b.scaleOffset) && samePoints(a.selectionOffset, b.selectionOffset)
        && a.currentSelectedIds == b.currentSelectedIds && a.undoStack == b.undoStack
        && a.redoStack == b.redoStack && a.focusedId == b.focusedId;
}

} // namespace app
