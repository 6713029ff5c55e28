#include "presentation/utils/om_widgets/om_material_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

void drawEye(QPainter& painter, double s)
{
    QPainterPath eye;
    eye.moveTo(2 * s / 24, 12 * s / 24);
    eye.quadTo(12 * s / 24, 2 * s / 24, 22 * s / 24, 12 * s / 24);
    eye.quadTo(12 * s / 24, 22 * s / 24, 2 * s / 24, 12 * s / 24);
    painter.drawPath(eye);
    painter.drawEllipse(QPointF(12 * s / 24, 12 * s / 24), 3 * s / 24, 3 * s / 24);
}

void draw(QPainter& painter, OmMaterialIcons::Symbol symbol, double s)
{
    using Symbol = OmMaterialIcons::Symbol;
    switch (symbol) {
    case Symbol::visibility:
        drawEye(painter, s);
        break;
    case Symbol::visibilityOff:
        drawEye(painter, s);
        painter.drawLine(QPointF(4 * s / 24, 4 * s / 24), QPointF(20 * s / 24, 20 * s / 24));
        break;
    case Symbol::search:
        painter.drawEllipse(QPointF(10 * s / 24, 10 * s / 24), 6 * s / 24, 6 * s / 24);
        painter.drawLine(QPointF(14.5 * s / 24, 14.5 * s / 24), QPointF(20 * s / 24, 20 * s / 24));
        break;
    case Symbol::clear:
        painter.drawLine(QPointF(6 * s / 24, 6 * s / 24), QPointF(18 * s / 24, 18 * s / 24));
        painter.drawLine(QPointF(18 * s / 24, 6 * s / 24), QPointF(6 * s / 24, 18 * s / 24));
        break;
    case Symbol::infoOutline:
        painter.drawEllipse(QPointF(12 * s / 24, 12 * s / 24), 9 * s / 24, 9 * s / 24);
        painter.drawLine(QPointF(12 * s / 24, 11 * s / 24), QPointF(12 * s / 24, 17 * s / 24));
        painter.drawPoint(QPointF(12 * s / 24, 7.5 * s / 24));
        break;
    }
}

} // namespace

QIcon OmMaterialIcons::icon(Symbol symbol, const QColor& color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.5, size / 12.0), Qt::SolidLine, Qt::RoundCap));
    draw(painter, symbol, size);
    painter.end();
    return QIcon(pixmap);
}

} // namespace ui
