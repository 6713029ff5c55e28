#pragma once

#include "application/floor_plan/floor_plan_renderer_state.h"
#include "presentation/floor_plan/floor_plan_colors.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace ui {

// Draws rooms and device-position glyphs on a painter whose unit is one plan unit (the view's transform is
// set around it). Glyph sizes and line widths are plan units, so they follow the zoom.
class FloorPlanPainter
{
public:
    static constexpr double glyphRadius = 0.3;

    // The whole floor in one pass, as it is drawn while the plan moves: no selected-room inversion,
    // highlights only for `selectedIds`. `visible` (display coordinates) skips rooms outside it.
    static void paintFloor(QPainter& painter, const QList<app::FloorPlanRoom>& rooms,
        const FloorPlanColors& colors, const app::FloorPlanIds& selectedIds, const QRectF& visible);
    // One room outline, filled and then stroked.
    static void paintRoom(
        QPainter& painter, const QPainterPath& path, const QColor& border, const QColor& fill);
    // One glyph centred on origin + the position. A glyph only a few pixels across is one spot in the
    // colour that dominates it (over the highlight's spot when selected): finer detail would not show.
    static void paintDevicePosition(QPainter& painter, const app::FloorPlanDevicePosition& position,
        const FloorPlanColors& colors, std::optional<QColor> highlight, QPointF origin);
    // The slice colours of a glyph: every group colour of every device (duplicates kept), or the no-group
    // colour when no device has a group; ascending by ARGB value.
    static QList<QColor> getColors(
        const foundation::OrderedSet<app::FloorPlanDevice>& devices, const QColor& noGroup);

private:
    static void paintSpot(QPainter& painter, const app::FloorPlanDevicePosition& position,
        const QList<QColor>& slices, const FloorPlanColors& colors, std::optional<QColor> highlight,
        QPointF centre, int alpha);
};

} // namespace ui
