#include "domain/light_management/building_structure/building_structures/room_geometry.h"

#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

#include <algorithm>

namespace domain {

RoomGeometry::RoomGeometry(QList<QPointF> corners, double height, QPointF offset, QPointF baseArea)
    : m_corners(std::move(corners))
    , m_height(height)
    , m_offset(offset)
    , m_baseArea(baseArea)
{
}

QList<QPointF> RoomGeometry::absoluteCorners() const
{
    QList<QPointF> shifted;
    shifted.reserve(m_corners.size());
    for (const QPointF& corner : m_corners)
        shifted.append(corner + m_offset);
    return shifted;
}

QString RoomGeometry::toString() const
{
    QStringList corners;
    for (const QPointF& corner : m_corners)
        corners.append(foundation::pointText(corner));
    return foundation::TextForm(QStringLiteral("RoomGeometry"))
        .field(QStringLiteral("corners"), QStringLiteral("[") + corners.join(QStringLiteral(", ")) + u']')
        .field(QStringLiteral("height"), m_height)
        .field(QStringLiteral("offset"), foundation::pointText(m_offset))
        .field(QStringLiteral("baseArea"), foundation::pointText(m_baseArea))
        .toString();
}

bool operator==(const RoomGeometry& a, const RoomGeometry& b)
{
    return std::ranges::equal(a.m_corners, b.m_corners, foundation::samePoint) && a.m_height == b.m_height
        && foundation::samePoint(a.m_offset, b.m_offset) && foundation::samePoint(a.m_baseArea, b.m_baseArea);
}

size_t qHash(const RoomGeometry& geometry, size_t seed)
{
    seed = qHashMulti(seed, geometry.m_corners.size(), geometry.m_height);
    for (const QPointF& corner : geometry.m_corners)
        seed = qHashMulti(seed, corner.x(), corner.y());
    return seed;
}

} // namespace domain
