/*
 * Moves a room's corners into the enclosing system and gives the room its text, equality and hash,
 * the last two over the same six fields: a field hashed but not compared would give equal rooms
 * different hashes.
 */
#include "application/floor_plan/floor_plan_room.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

#include <algorithm>

namespace app {

QList<QPointF> FloorPlanRoom::absoluteCorners() const
{
    // A corner at (1, 2) in a room with offset (10, 5) comes out as (11, 7); a room without
    // corners gives an empty list.
    QList<QPointF> absolute;
    absolute.reserve(corners.size());
    for (const QPointF& corner : corners)
        absolute.append(corner + offset);
    return absolute;
}

QString FloorPlanRoom::toString() const
{
    QStringList cornerTexts;
    for (const QPointF& corner : corners)
        cornerTexts.append(foundation::pointText(corner));
    return foundation::TextForm(QStringLiteral("FloorPlanRoom"))
        .field(QStringLiteral("id"), id)
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("devicePositions"), devicePositions)
        .field(QStringLiteral("offset"), foundation::pointText(offset))
        .field(QStringLiteral("corners"),
            QStringLiteral("[") + cornerTexts.join(QStringLiteral(", ")) + QStringLiteral("]"))
        .field(QStringLiteral("groups"), *groups)
        .toString();
}

bool operator==(const FloorPlanRoom& a, const FloorPlanRoom& b)
{
    // QPointF's own == is fuzzy while the hash takes exact coordinates, hence samePoint. Corners
    // are compared in list order, so the same outline listed from another corner counts as
    // different.
    return a.id == b.id && a.name == b.name && a.devicePositions == b.devicePositions
        && foundation::samePoint(a.offset, b.offset)
        && std::ranges::equal(a.corners, b.corners, foundation::samePoint) && a.groups == b.groups;
}

size_t qHash(const FloorPlanRoom& room, size_t seed)
{
    // Each corner is hashed into the result of the one before, so corner order matters here as it
    // does in the comparison.
    size_t corners = seed;
    for (const QPointF& corner : room.corners)
        corners = qHashMulti(corners, corner.x(), corner.y());
    return qHashMulti(seed, room.id, room.name, domain::qHashUnordered(room.devicePositions), room.offset.x(),
        room.offset.y(), corners, domain::qHashUnordered(*room.groups));
}

} // namespace app
