#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "misc/geometric_extensions.h"
#include "support/light_management/device_position_builder.h"
#include "support/light_management/id_set.h"

#include <QStringList>

// Small builders for structure trees, and a compact layout text that shows ids, names, planned types and
// devices so that a whole building can be compared in one line:
//   f1=G[r1=A(p1:L{a} *v1:L{x}) r2=B()] f2=T[]
// ("*" marks a virtual position; L, W, S a light, push-button or sensor).
namespace fixture {

inline domain::Name name(const char* text)
{
    return domain::Name::withoutValidation(QString::fromUtf8(text));
}

using test::light_management::ids;

using test::light_management::position;

inline domain::Room room(const char* id, const char* roomName,
    foundation::OrderedSet<domain::DevicePosition> positions = {}, QList<QPointF> corners = {})
{
    return domain::Room(QString::fromUtf8(id), name(roomName),
        domain::RoomGeometry(std::move(corners), 3.0, {}, {}), std::move(positions));
}

inline domain::Floor floor(const char* id, const char* floorName, QList<domain::Room> rooms = {})
{
    return domain::Floor(QString::fromUtf8(id), name(floorName), std::move(rooms));
}

inline domain::Building building(const char* id, QList<domain::Floor> floors)
{
    return domain::Building(QString::fromUtf8(id), QStringLiteral("1a2b3c4d"), name("Depot"),
        QStringLiteral("unknown"), QStringLiteral("none"), std::move(floors));
}

inline QString layout(const domain::DevicePosition& position)
{
    static const char* const types[] = { "L", "W", "S" };
    QStringList devices(position.deviceIds().values().begin(), position.deviceIds().values().end());
    return (position.isVirtual() ? QStringLiteral("*") : QString()) + position.id() + u':'
        + QString::fromLatin1(types[static_cast<int>(position.info().type())]) + u'{' + devices.join(u',')
        + u'}';
}

inline QString layout(const domain::Room& room)
{
    QStringList positions;
    for (const domain::DevicePosition& position : room.devicePositions())
        positions.append(layout(position));
    return room.id() + u'=' + room.name().text() + u'(' + positions.join(u' ') + u')';
}

inline QString layout(const domain::Floor& floor)
{
    QStringList rooms;
    for (const domain::Room& room : floor.rooms())
        rooms.append(layout(room));
    return floor.id() + u'=' + floor.name().text() + u'[' + rooms.join(u' ') + u']';
}

inline QString layout(const domain::Building& building)
{
    QStringList floors;
    for (const domain::Floor& floor : building.floors())
        floors.append(layout(floor));
    return floors.join(u' ');
}

// Ground floor: an office with a light and a sensor position, an empty store, a hall with a virtual
// position; top floor: a room with a push-button; an empty roof.
inline domain::Building depot()
{
    using domain::DeviceType;
    return building("b1",
        { floor("f1", "G",
              { room("r1", "A",
                    { position("p1", { 1, 1 }, ids({ "a" })),
                        position("p2", { 2, 2 }, {}, DeviceType::basicSensor) }),
                  room("r2", "B"), room("r3", "C", { position("v1", { -1, -1 }, ids({ "x" })) }) }),
            floor("f2", "T",
                { room("r4", "D", { position("p3", { 3, 3 }, ids({ "s" }), DeviceType::basicSwitch) }) }),
            floor("f3", "R") });
}

} // namespace fixture
