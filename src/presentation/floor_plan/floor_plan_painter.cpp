#include "presentation/floor_plan/floor_plan_painter.h"

#include "misc/geometric_extensions.h"
#include "presentation/floor_plan/floor_plan_path.h"
#include "presentation/utils/extensions/group_extensions.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double roomBorderWhileMoving = 0.05;
constexpr double roomBorder = 0.1;
constexpr double highlightRadius = 0.4;
constexpr double highlightWidth = 0.2;
constexpr int highlightAlpha = 77;
constexpr double ringRadius = 0.25;
constexpr double ringWidth = 0.1;
constexpr double discRadius = 0.21;
constexpr double outlineWidth = 0.01;

// Below this many pixels across, a glyph's slices, rings and outline blur into one spot.
constexpr double detailPixels = 4;

double pixelsPerUnit(const QPainter& painter)
{
    const QTransform transform = painter.deviceTransform();
    return std::hypot(transform.m11(), transform.m12());
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void strokeCircle(QPainter& painter, QPointF centre, double radius, double width, const QColor& color)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

void fillCircle(QPainter& painter, QPointF centre, double radius, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
}

void strokeRoom(
    QPainter& painter, const QPainterPath& path, const QColor& border, const QColor& fill, double width)
{
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(border, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

QRectF boxOf(const app::FloorPlanRoom& room)
{
    // Glyphs reach past the outline by their radius.
    return foundation::toBoundingRect(room.corners).translated(room.offset).adjusted(-1, -1, 1, 1);
}

} // namespace

void FloorPlanPainter::paintFloor(QPainter& painter, const QList<app::FloorPlanRoom>& rooms,
    const FloorPlanColors& colors, const app::FloorPlanIds& selectedIds, const QRectF& visible)
{
    for (const app::FloorPlanRoom& room : rooms) {
        if (!room.corners.isEmpty() && !boxOf(room).intersects(visible))
            continue;
        // A room without corners has no outline to draw; its glyphs still are.
        if (!room.corners.isEmpty())
            strokeRoom(painter, FloorPlanPath::getPath(room.absoluteCorners()), colors.foreground,
                colors.background, roomBorderWhileMoving);
        for (const app::FloorPlanDevicePosition& position : room.devicePositions) {
            if (position.opacity == app::OmOpacity::invisible)
                continue;
            const auto highlight
                = selectedIds.contains(position.id) ? std::optional<QColor>(colors.highlight) : std::nullopt;
            paintDevicePosition(painter, position, colors, highlight, room.offset);
        }
    }
}

void FloorPlanPainter::paintRoom(
    QPainter& painter, const QPainterPath& path, const QColor& border, const QColor& fill)
{
    strokeRoom(painter, path, border, fill, roomBorder);
}

void FloorPlanPainter::paintDevicePosition(QPainter& painter, const app::FloorPlanDevicePosition& position,
    const FloorPlanColors& colors, std::optional<QColor> highlight, QPointF origin)
{
    const QPointF centre = origin + position.position;
    const int alpha = static_cast<int>(std::lround(255 * app::opacityOf(position.opacity)));
    const QList<QColor> slices = getColors(position.devices, colors.noGroup);
    if (2 * glyphRadius * pixelsPerUnit(painter) < detailPixels) {
        paintSpot(painter, position, slices, colors, highlight, centre, alpha);
        return;
    }

    if (position.isFilled && !slices.isEmpty()) {
        const QRectF box(
            centre - QPointF(glyphRadius, glyphRadius), QSizeF(2 * glyphRadius, 2 * glyphRadius));
        const auto n = static_cast<int>(slices.size());
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < n; ++i) {
            painter.setBrush(withAlpha(slices[i], alpha));
            if (n == 1) {
                painter.drawEllipse(box);
                continue;
            }
            // Qt counts angles counter-clockwise from three o'clock in 1/16 degree: the first slice starts
            // at the top and every slice runs clockwise on the screen.
            const int start = 90 * 16 - (360 * 16 * i) / n;
            const int end = 90 * 16 - (360 * 16 * (i + 1)) / n;
            painter.drawPie(box, start, end - start);
        }
    }
    if (highlight)
        strokeCircle(painter, centre, highlightRadius, highlightWidth, withAlpha(*highlight, highlightAlpha));
    if (position.plannedType == domain::DeviceType::light) {
        if (!position.isFilled) {
            const QColor ring = slices.isEmpty() ? colors.empty
                : slices.size() == 1             ? slices.first()
                                                 : colors.foreground;
            strokeCircle(painter, centre, ringRadius, ringWidth, withAlpha(ring, alpha));
        }
    } else {
        fillCircle(painter, centre, discRadius, withAlpha(colors.foreground, alpha));
    }
    strokeCircle(painter, centre, glyphRadius, outlineWidth, withAlpha(colors.foreground, alpha));
}

void FloorPlanPainter::paintSpot(QPainter& painter, const app::FloorPlanDevicePosition& position,
    const QList<QColor>& slices, const FloorPlanColors& colors, std::optional<QColor> highlight,
    QPointF centre, int alpha)
{
    if (highlight)
        fillCircle(
            painter, centre, highlightRadius + highlightWidth / 2, withAlpha(*highlight, highlightAlpha));
    QColor spot = colors.foreground;
    if (position.plannedType == domain::DeviceType::light) {
        spot = slices.isEmpty()                       ? colors.empty
            : position.isFilled || slices.size() == 1 ? slices.first()
                                                      : colors.foreground;
    }
    fillCircle(painter, centre, glyphRadius, withAlpha(spot, alpha));
}

QList<QColor> FloorPlanPainter::getColors(
    const foundation::OrderedSet<app::FloorPlanDevice>& devices, const QColor& noGroup)
{
    QList<QColor> out;
    if (devices.isEmpty())
        return out;
    for (const app::FloorPlanDevice& device : devices) {
        for (const domain::Group& group : *device.groups)
            out.append(GroupExtensions::paletteColor(group));
    }
    if (out.isEmpty())
        out.append(noGroup);
    std::ranges::stable_sort(out, {}, [](const QColor& color) { return color.rgba(); });
    return out;
}

} // namespace ui
