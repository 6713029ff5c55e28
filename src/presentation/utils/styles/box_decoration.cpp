/*
 * Paints rounded boxes and layered shadows and builds ready-made tile decorations from theme
 * colours. A caller takes a BoxDecoration from a BoxDecorations factory and calls its paint.
 * Shadows::paint works on its own and has to run before the box if the shadow is to lie beneath
 * it. Both paint methods save and restore the painter, so the caller's pen, brush and hints
 * survive.
 */
#include "presentation/utils/styles/box_decoration.h"

#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {
// Runs clockwise from the end of the top-left corner. Each corner is a quadratic curve with the
// box's sharp corner as control point, so a radius of 0 collapses it to a square corner. The radii
// are not clamped: top and bottom together must fit the height, and twice each must fit the width.
QPainterPath roundedPath(const QRectF& r, double top, double bottom)
{
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + top);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.quadTo(r.right(), r.bottom(), r.right() - bottom, r.bottom());
    path.lineTo(r.left() + bottom, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bottom);
    path.lineTo(r.left(), r.top() + top);
    path.quadTo(r.left(), r.top(), r.left() + top, r.top());
    path.closeSubpath();
    return path;
}
} // namespace

void BoxDecoration::paint(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half the border width is taken off each side: a border
    // of 2 moves the outline in by 1 and its outer edge meets `rect`.
    const double inset = borderWidth / 2;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    // An empty path marks the case of equal, positive radii, which drawRoundedRect handles below.
    // Unequal radii, such as 0 and 4 for subTile, and two zero radii use the built path.
    const QPainterPath path = topRadius == bottomRadius && topRadius > 0
        ? QPainterPath()
        : roundedPath(box, topRadius, bottomRadius);
    painter.setPen(borderWidth > 0 ? QPen(borderColor, borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    if (path.isEmpty())
        painter.drawRoundedRect(box, topRadius, topRadius);
    else
        painter.drawPath(path);
    painter.restore();
}

BoxDecoration BoxDecorations::tile(const OmTheme& theme)
{
    // The values follow the field order: fill, border width, border colour, top radius, bottom
    // radius. Without a fill, whatever is painted beneath the tile shows through.
    return { std::nullopt, 2, theme.color(OmColorExtension::tileBorder), Corners::smBorderCircular,
        Corners::smBorderCircular };
}

BoxDecoration BoxDecorations::tileSelected(const OmTheme& theme)
{
    return { std::nullopt, 2, theme.color(OmColorExtension::tileSelectedBorder), Corners::smBorderCircular,
        Corners::smBorderCircular };
}

BoxDecoration BoxDecorations::omInfoTile(const OmTheme& theme)
{
    return { theme.scheme(SchemeColor::surface), 0, {}, Corners::smBorderCircular,
        Corners::smBorderCircular };
}

BoxDecoration BoxDecorations::subTile(const OmTheme& theme)
{
    return { argb(theme.isDark ? 0xFF3C3C3C : 0xFFE5E5E5), 0, {}, 0, Corners::omSubTileBorderRadius };
}

void Shadows::paint(QPainter& painter, const QRectF& box, double radius, const Shadow& shadow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // At least one layer, so a blur below 1 cannot lead to a division by zero in the alpha below.
    const int steps = std::max(1, static_cast<int>(shadow.blur));
    const QRectF base = box.translated(shadow.offset)
                            .adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    // Filled layers go from the largest to the smallest, each with an equal share of the alpha, so
    // they add up towards the box and thin out at the edge. With a blur of 8, a point 5.5 beyond a
    // straight side of `base` lies under layers 8, 7 and 6 only.
    for (int i = steps; i >= 1; --i) {
        QColor c = shadow.color;
        c.setAlphaF(shadow.color.alphaF() / steps);
        painter.setBrush(c);
        const double grow = i;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    painter.restore();
}

} // namespace ui
