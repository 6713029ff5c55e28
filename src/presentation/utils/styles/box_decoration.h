#pragma once

#include <QColor>
#include <QRectF>
#include <optional>

class QPainter;
class QWidget;

namespace ui {

class OmTheme;

// A painted box: optional fill, optional border, one radius per corner.
struct BoxDecoration
{
    std::optional<QColor> fill;
    double borderWidth = 0;
    QColor borderColor;
    double topRadius = 0;
    double bottomRadius = 0;

    // Draws the box inside `rect`; the border lies fully inside it.
    void paint(QPainter& painter, const QRectF& rect) const;
};

class BoxDecorations
{
public:
    static BoxDecoration tile(const OmTheme& theme);
    static BoxDecoration tileSelected(const OmTheme& theme);
    static BoxDecoration omInfoTile(const OmTheme& theme);
    static BoxDecoration subTile(const OmTheme& theme);
};

// One shadow as the kit's surfaces cast it.
struct Shadow
{
    QColor color;
    double blur = 0;
    QPointF offset;
    double spread = 0;
};

class Shadows
{
public:
    static Shadow bottomSheetShadow() { return { QColor::fromRgba(0x26000000), 8, { 0, 0 }, 0 }; }
    static Shadow bottomAndLeft() { return { QColor::fromRgba(0x26000000), 8, { -2, 5 }, 2 }; }
    static Shadow topAndLeft() { return { QColor::fromRgba(0x26000000), 8, { -2, -2 }, 2 }; }

    // Draws a soft shadow of a rounded box; cheap layered strokes instead of a blur filter.
    static void paint(QPainter& painter, const QRectF& box, double radius, const Shadow& shadow);
};

} // namespace ui
