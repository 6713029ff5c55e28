/*
 * Draws the focus ring in the current theme's colour, either behind the check in shows or directly
 * through paintRing.
 */
#include "presentation/utils/styles/om_focus_mark.h"

#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QWidget>

namespace ui {

bool OmFocusMark::shows(const QWidget& widget)
{
    // Qt sets this attribute on the window, not on the focused widget.
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void OmFocusMark::paint(QPainter& painter, const QWidget& widget, const QRectF& area, double radius)
{
    if (shows(widget))
        paintRing(painter, area, radius);
}

void OmFocusMark::paintRing(QPainter& painter, const QRectF& area, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(currentTheme().color(OmColorExtension::focusMark), width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    const QRectF ring = area.adjusted(inset, inset, -inset, -inset);
    // Limited to half the ring's smaller side: an area of 20 by 20 leaves a ring of 18, so a
    // radius of 10 becomes 9. The lower bound of 0 covers areas smaller than the stroke.
    const double corner = std::max(0.0, std::min(radius, std::min(ring.width(), ring.height()) / 2));
    painter.drawRoundedRect(ring, corner, corner);
    painter.restore();
}

} // namespace ui
