#pragma once

#include "application/floor_plan/floor_plan_device_position.h"
#include "presentation/floor_plan/floor_plan_colors.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTransform>

namespace ui {

// Device-position glyphs with their icons, each look drawn once and then copied: a floor's thousands of
// positions share a few looks, and a copy costs a fraction of drawing a glyph's shapes. A copy lands on the
// whole pixel nearest the glyph's centre, so that a glyph drawn again in part matches the one around it.
class FloorPlanGlyphStamps
{
public:
    // How far a glyph with its highlight ring reaches from its centre, in plan units.
    static constexpr double glyphReach = 0.5;

    // The view to draw for: `toPixels` maps plan units to the target's pixels. Another scale, turn or colours
    // start the looks anew.
    void prepare(const QTransform& toPixels, const FloorPlanColors& colors);
    // Draws `position`'s glyph centred on `centre` (plan units) on a painter in the target's pixels.
    void paint(
        QPainter& painter, const app::FloorPlanDevicePosition& position, QPointF centre, bool highlighted);

private:
    struct Look
    {
        QList<QRgb> slices;
        domain::DeviceType type = domain::DeviceType::light;
        bool filled = true;
        int alpha = 255;
        bool highlighted = false;

        friend bool operator==(const Look&, const Look&) = default;
    };
    friend size_t qHash(const Look& look, size_t seed);

    QImage draw(const app::FloorPlanDevicePosition& position, bool highlighted) const;
    void drawIcon(QPainter& painter, const app::FloorPlanDevicePosition& position) const;

    QTransform m_toPixels;
    FloorPlanColors m_colors;
    // Pixels across a stamp: an even number, so that its middle is a pixel corner.
    int m_side = 0;
    QHash<Look, QImage> m_stamps;
};

} // namespace ui
