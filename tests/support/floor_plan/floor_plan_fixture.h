/*
 * Builds floor plans from the inside out: groups go into devices, devices into positions,
 * positions into rooms and rooms into a floor. The small builders fill in defaults so that a test
 * names only what it cares about. Two ready floors are put together from them: a fixed one with
 * mixed cases and a generated one of any size. Positions are relative to their room, and the
 * room's offset places them on the plan.
 */
#pragma once

#include "application/floor_plan/floor_plan_rooms.h"
#include "domain/light_management/group/group.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <cmath>
#include <optional>

// Builders of floor-plan values for tests; rooms are in plan coordinates (y upwards) as services publish
// them.
namespace test::floor_plan {

// The id doubles as the name, taken without validation so that any id works.
inline domain::Group group(
    const QString& id, int color = domain::Group::noColor, std::optional<bool> on = std::nullopt)
{
    domain::Group::Fields fields;
    fields.id = id;
    fields.name = domain::GroupName::withoutValidation(id);
    fields.color = color;
    // Without `on` the group has no light parameter set here, which is a different case from a
    // group that is switched off.
    if (on)
        fields.lightParameter = domain::LightParameter(std::nullopt, std::nullopt, domain::OnState { *on });
    return domain::Group(fields);
}

// Passing nullopt as the light type makes a device that is no light, as the switch and sensor
// below do.
inline app::FloorPlanDevice device(const QString& id, foundation::OrderedSet<domain::Group> groups = {},
    std::optional<domain::LightType> lightType = domain::LightType::dimmableLight)
{
    return app::FloorPlanDevice { id, std::move(groups), lightType };
}

// `type` is what was planned for the spot and is independent of `devices`, which may be empty.
inline app::FloorPlanDevicePosition position(const QString& id, QPointF at,
    foundation::OrderedSet<app::FloorPlanDevice> devices = {},
    domain::DeviceType type = domain::DeviceType::light)
{
    app::FloorPlanDevicePosition out;
    out.id = id;
    out.plannedType = type;
    out.position = at;
    out.devices = std::move(devices);
    return out;
}

// A rectangular room with its box's lower-left (plan coordinates) at `origin`; positions relative to it.
inline app::FloorPlanRoom room(const QString& id, QPointF origin, double width, double height,
    QList<app::FloorPlanDevicePosition> positions = {})
{
    app::FloorPlanRoom out;
    out.id = id;
    out.name = id;
    out.offset = origin;
    out.corners = { QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height) };
    for (const auto& p : positions)
        out.devicePositions.insert(p);
    return out;
}

// `focusedId` is stored as given and not looked up in the list; by default it is empty.
inline app::FloorPlanRooms rooms(QList<app::FloorPlanRoom> list, const QString& focusedId = QString())
{
    app::FloorPlanRooms out;
    for (const auto& r : list)
        out.rooms.insert(r);
    out.focusedId = focusedId;
    return out;
}

// Three rooms side by side (8 x 6, 6 x 6, 6 x 4 units), ten positions, two coloured groups: lights in
// group A, B or both, an unassigned light, a switch and a sensor without groups.
inline app::FloorPlanRooms fixtureFloor()
{
    // The literal is too large for a signed int, hence the unsigned suffix and the cast.
    const auto a = group(QStringLiteral("groupA"), static_cast<int>(0xFF1E88E5u), true);
    const auto b = group(QStringLiteral("groupB"), static_cast<int>(0xFF43A047u), false);
    using domain::DeviceType;
    // The offsets add up the widths: 0, then 8, then 8 + 6 = 14. So p10 at (3, 3) in the kitchen
    // lies at (17, 3) on the plan. p8 has no device at all, while l7 is a light without a group.
    return rooms({
        room(QStringLiteral("Office"), QPointF(0, 0), 8, 6,
            { position(QStringLiteral("p1"), QPointF(2, 2), { device(QStringLiteral("l1"), { a }) }),
                position(QStringLiteral("p2"), QPointF(6, 2), { device(QStringLiteral("l2"), { a }) }),
                position(QStringLiteral("p3"), QPointF(2, 4),
                    { device(QStringLiteral("l3"), { a }), device(QStringLiteral("l4"), { b }) }),
                position(QStringLiteral("p4"), QPointF(6, 4),
                    { device(QStringLiteral("s1"), {}, std::nullopt) }, DeviceType::basicSwitch) }),
        room(QStringLiteral("Meeting room"), QPointF(8, 0), 6, 6,
            { position(QStringLiteral("p5"), QPointF(3, 2), { device(QStringLiteral("l5"), { b }) }),
                position(QStringLiteral("p6"), QPointF(3, 4), { device(QStringLiteral("l6"), { b }) }),
                position(QStringLiteral("p7"), QPointF(5, 5),
                    { device(QStringLiteral("m1"), {}, std::nullopt) }, DeviceType::basicSensor) }),
        room(QStringLiteral("Kitchen"), QPointF(14, 0), 6, 4,
            { position(QStringLiteral("p8"), QPointF(2, 2)),
                position(QStringLiteral("p9"), QPointF(4, 2), { device(QStringLiteral("l7")) }),
                position(QStringLiteral("p10"), QPointF(3, 3), { device(QStringLiteral("l8"), { a, b }) }) }),
    });
}

// A floor of `count` light positions in rooms of 10 x 10 units, 25 positions per room, rooms in a square
// grid.
inline app::FloorPlanRooms generatedFloor(int count)
{
    const auto a = group(QStringLiteral("groupA"), static_cast<int>(0xFF1E88E5u), true);
    const int perRoom = 25;
    // Rounds up so that a partly filled room still counts: 60 positions need (60 + 24) / 25 = 3
    // rooms.
    const int roomCount = (count + perRoom - 1) / perRoom;
    // Three rooms give ceil(1.73) = 2 columns, so they sit at (0, 0), (10, 0) and (0, 10). A count
    // of 0 gives 0 columns, but then the loop dividing by it doesn't run.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(roomCount))));
    QList<app::FloorPlanRoom> list;
    int made = 0;
    for (int r = 0; r < roomCount; ++r) {
        QList<app::FloorPlanDevicePosition> positions;
        // `made` runs on across rooms, which keeps ids unique and ends the last room early: with
        // 60 positions it holds 10.
        for (int i = 0; i < perRoom && made < count; ++i, ++made) {
            const QString id = QStringLiteral("p%1").arg(made);
            // Five per row, two units apart and one from the walls: i = 7 lands at (5, 3), and the
            // last, i = 24, at (9, 9).
            positions.append(position(id, QPointF(1 + 2 * (i % 5), 1 + 2 * (i / 5)),
                { device(QStringLiteral("d%1").arg(made), { a }) }));
        }
        list.append(room(QStringLiteral("room%1").arg(r), QPointF(10 * (r % columns), 10 * (r / columns)), 10,
            10, positions));
    }
    return rooms(list);
}

} // namespace test::floor_plan
