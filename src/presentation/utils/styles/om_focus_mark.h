#pragma once

#include <QRectF>

class QPainter;
class QWidget;

namespace ui {

// The kit's keyboard focus mark: a ring in the theme's focus colour around the part of a widget that holds
// a focus the keyboard brought (Tab, Backtab, arrows, a shortcut). A click or a focus handed over in code
// shows none; the application style forgets the keyboard's focus at the next mouse press.
class OmFocusMark
{
public:
    static bool shows(const QWidget& widget);
    // Draws the ring inside `area` when `shows(widget)`; a radius of half the smaller side draws a circle.
    static void paint(QPainter& painter, const QWidget& widget, const QRectF& area, double radius);
    // The ring alone, for a focus the caller has decided on (a style option's state).
    static void paintRing(QPainter& painter, const QRectF& area, double radius);

    static constexpr double width = 2;
};

} // namespace ui
