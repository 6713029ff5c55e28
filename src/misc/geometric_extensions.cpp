#include "misc/geometric_extensions.h"

#include "foundation/text/text_of.h"

namespace foundation {

QPointF rotateByRightAngle(QPointF offset, int quarterTurns, QPointF center, bool isFlipped)
{
    const QPointF d = offset - center;
    const double s = isFlipped ? -1.0 : 1.0;
    switch (quarterTurns) {
    case 1:
        return center + QPointF(d.y() * s, -d.x() * s);
    case 2:
        return center - d;
    case 3:
        return center + QPointF(-d.y() * s, d.x() * s);
    default:
        return offset;
    }
}

QSizeF subtract(QSizeF size, QSizeF other)
{
    return QSizeF(size.width() - other.width(), size.height() - other.height());
}

QString pointText(QPointF point)
{
    return QStringLiteral("(") + doubleText(point.x()) + QStringLiteral(", ") + doubleText(point.y())
        + QStringLiteral(")");
}

} // namespace foundation
