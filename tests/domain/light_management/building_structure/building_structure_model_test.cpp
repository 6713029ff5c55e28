/*
 * Checks the building tree as plain values: rooms, floors and buildings are put together from
 * fixture helpers, then asked for geometry, children, look-ups, equality, order and text. No
 * repository takes part. Several tests pin down exact comparisons, because the equality of these
 * values decides whether a change counts as one. The text form is checked last, for a tree with
 * one node of each kind.
 */
#include "structure_fixture.h"

#include <gtest/gtest.h>

using namespace domain;
using fixture::ids;
using fixture::position;
using fixture::room;

namespace {

TEST(BuildingStructureModel, GeometryQueries)
{
    // origin and size describe the smallest box around the corners after the offset is added. They
    // are zero when there are no corners, so hasGeometry is what tells an empty room from one
    // whose box lies at the origin.
    struct Case
    {
        const char* name;
        QList<QPointF> corners;
        QPointF offset;
        bool hasGeometry;
        QPointF origin;
        QPointF size;
    };
    // For the triangle the smallest x and y are 1 and 2, the largest 4 and 7, which gives the size
    // 3 by 5. The offset (10, -20) moves the origin to (11, -18) and leaves the size alone. A
    // single corner counts as geometry although its box has no extent.
    const Case cases[] = {
        { "no corners", {}, { 5, 5 }, false, { 0, 0 }, { 0, 0 } },
        { "triangle", { { 1, 2 }, { 4, 2 }, { 4, 7 } }, { 0, 0 }, true, { 1, 2 }, { 3, 5 } },
        { "shifted by the offset", { { 1, 2 }, { 4, 2 }, { 4, 7 } }, { 10, -20 }, true, { 11, -18 },
            { 3, 5 } },
        { "negative corners", { { -3, -1 }, { 2, -4 } }, { 0, 0 }, true, { -3, -4 }, { 5, 3 } },
        { "one corner", { { 2, 3 } }, { 0, 0 }, true, { 2, 3 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Room shaped(QStringLiteral("r"), Name(), RoomGeometry(c.corners, 3, c.offset, {}), {});
        EXPECT_EQ(shaped.hasGeometry(), c.hasGeometry);
        EXPECT_EQ(shaped.origin(), c.origin);
        EXPECT_EQ(shaped.size(), c.size);
        ASSERT_EQ(shaped.geometry().absoluteCorners().size(), c.corners.size());
        for (qsizetype i = 0; i < c.corners.size(); ++i)
            EXPECT_EQ(shaped.geometry().absoluteCorners()[i], c.corners[i] + c.offset);
    }
}

// One shaped room is enough to give its floor geometry, and one such floor is enough for the
// building.
TEST(BuildingStructureModel, GeometryOfFloorsAndBuildings)
{
    const Room bare = room("r1", "A");
    const Room shaped = room("r2", "B", {}, { { 0, 0 }, { 1, 0 }, { 1, 1 } });
    const Floor bareFloor = fixture::floor("f1", "G", { bare });
    const Floor mixedFloor = fixture::floor("f2", "T", { bare, shaped });
    EXPECT_FALSE(bareFloor.hasGeometry());
    EXPECT_TRUE(mixedFloor.hasGeometry());
    EXPECT_FALSE(fixture::building("b", { bareFloor, fixture::floor("f3", "R") }).hasGeometry());
    EXPECT_TRUE(fixture::building("b", { bareFloor, mixedFloor }).hasGeometry());

    const Building empty = fixture::building("b", {});
    EXPECT_FALSE(empty.hasChildren());
    EXPECT_TRUE(empty.rooms().isEmpty());
    EXPECT_FALSE(fixture::floor("f", "F").hasChildren());
}

TEST(BuildingStructureModel, RoomsFloorByFloorAndLookUps)
{
    const Building depot = fixture::depot();
    QStringList roomIds;
    for (const Room& held : depot.rooms())
        roomIds.append(held.id());
    EXPECT_EQ(roomIds, (QStringList { "r1", "r2", "r3", "r4" }));
    EXPECT_EQ(depot.getFloor(QStringLiteral("f2"))->name().text(), QStringLiteral("T"));
    // Look-ups stay on their own level: r1 exists but is no floor. In the same way f1 does not
    // find r4 below, which lies in f2.
    EXPECT_FALSE(depot.getFloor(QStringLiteral("r1")));
    EXPECT_FALSE(depot.getFloor(QString()));
    EXPECT_EQ(depot.getFloor(QStringLiteral("f1"))->getRoom(QStringLiteral("r3"))->name().text(),
        QStringLiteral("C"));
    EXPECT_FALSE(depot.getFloor(QStringLiteral("f1"))->getRoom(QStringLiteral("r4")));

    // Children, as tree walkers see them.
    ASSERT_EQ(depot.children().size(), 3u);
    EXPECT_EQ(depot.children()[1]->id(), QStringLiteral("f2"));
    EXPECT_EQ(depot.children()[1]->type(), StructureType::floor);
    EXPECT_EQ(depot.children()[0]->children()[0]->children()[1]->id(), QStringLiteral("p2"));
}

TEST(BuildingStructureModel, VirtualPositionIsExactlyMinusOneMinusOne)
{
    // Both coordinates must be exactly -1, and a difference in the tenth decimal place already
    // makes the position a real one.
    const struct
    {
        QPointF pos;
        bool isVirtual;
    } cases[] = {
        { { -1, -1 }, true },
        { { -1, 0 }, false },
        { { 0, -1 }, false },
        { { -1.0000000001, -1 }, false },
        { { 0, 0 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(position("p", c.pos).isVirtual(), c.isVirtual) << c.pos.x() << ", " << c.pos.y();
    EXPECT_FALSE(position("p", { 1, 1 }).hasDevices());
    EXPECT_TRUE(position("p", { 1, 1 }, ids({ "a" })).hasDevices());
}

TEST(BuildingStructureModel, Equality)
{
    const DevicePosition a = position("a", { 1, 1 }, ids({ "d1" }));
    const DevicePosition b = position("b", { 2, 1 });
    const Room r1 = room("r1", "A", { a, b });
    const Room r2 = room("r2", "B");
    // Positions count as a set, so their order does not matter, and equal rooms must have equal
    // hashes. The order of rooms in a floor and of floors in a building does matter.
    EXPECT_EQ(r1, room("r1", "A", { b, a }));
    EXPECT_EQ(qHash(r1), qHash(room("r1", "A", { b, a })));
    EXPECT_NE(fixture::floor("f", "F", { r1, r2 }), fixture::floor("f", "F", { r2, r1 }));
    EXPECT_NE(fixture::building("x", { fixture::floor("f1", "F"), fixture::floor("f2", "F") }),
        fixture::building("x", { fixture::floor("f2", "F"), fixture::floor("f1", "F") }));

    // A tiny move is still a move: the repository must write it.
    const DevicePosition nudged = position("a", { 1 + 1e-13, 1 }, ids({ "d1" }));
    // QPointF compares with a tolerance and would call 1 and 1 + 1e-13 equal, so comparing points
    // with its own operator would miss this move. The same goes for the corner, the offset and the
    // base area in the geometry checks below.
    EXPECT_NE(a, nudged);
    const RoomGeometry square({ { 0, 0 }, { 1, 0 }, { 1, 1 } }, 3, {}, {});
    EXPECT_NE(square, RoomGeometry({ { 0, 0 }, { 1 + 1e-13, 0 }, { 1, 1 } }, 3, {}, {}));
    EXPECT_NE(square, RoomGeometry({ { 0, 0 }, { 1, 0 }, { 1, 1 } }, 3, { 1e-13, 0 }, {}));
    EXPECT_NE(square, RoomGeometry({ { 0, 0 }, { 1, 0 }, { 1, 1 } }, 3, {}, { 0, 1e-13 }));

    const Building depot = fixture::depot();
    // Shallow equality leaves out the children: a depot without floors still counts as equal,
    // while a changed description or number does not.
    EXPECT_TRUE(depot.isShallowEqualTo(depot.copyWith({ .floors = QList<Floor>() })));
    EXPECT_FALSE(depot.isShallowEqualTo(depot.copyWith({ .description = QStringLiteral("x") })));
    EXPECT_FALSE(depot.isShallowEqualTo(depot.copyWith({ .number = QStringLiteral("x") })));
    const Floor ground = depot.floors().first();
    EXPECT_TRUE(ground.isShallowEqualTo(ground.copyWith({ .rooms = QList<Room>() })));
    EXPECT_FALSE(ground.isShallowEqualTo(ground.copyWith({ .name = fixture::name("X") })));
}

TEST(BuildingStructureModel, BuildingsOrderByNameCodeUnits)
{
    const auto named = [](const char* text) {
        return fixture::building("b", {}).copyWith({ .name = fixture::name(text) });
    };
    // Code units put capitals before small letters, so Z (0x5A) comes before a (0x61). Digits are
    // compared one by one and not as numbers: in Hall 10 and Hall 9 the 1 is less than the 9.
    EXPECT_LT(named("Zeta").compareTo(named("alpha")), 0);
    EXPECT_LT(named("Hall 10").compareTo(named("Hall 9")), 0);
    EXPECT_GT(named("b").compareTo(named("B")), 0);
    EXPECT_EQ(named("Depot").compareTo(named(" Depot ")), 0);
}

TEST(BuildingStructureModel, RoomContent)
{
    const Room office = room("r1", "A",
        { position("p1", { 1, 1 }, ids({ "a", "b" })), position("p2", { 2, 2 }, ids({ "b", "c" })),
            position("p3", { 3, 3 }) },
        { { 0, 0 }, { 4, 0 }, { 4, 3 } });
    EXPECT_EQ(office.deviceIds(), ids({ "a", "b", "c" }));

    // Same content under other ids.
    const Room copy = room("r9", "A",
        { position("q3", { 3, 3 }), position("q1", { 1, 1 }, ids({ "a", "b" })),
            position("q2", { 2, 2 }, ids({ "b", "c" })) },
        { { 0, 0 }, { 4, 0 }, { 4, 3 } });
    EXPECT_NE(office, copy);
    // A value object drops the ids of the room and its positions, and the order of the positions
    // does not count, so two rooms with the same content compare equal.
    EXPECT_EQ(office.toValueObject(), copy.toValueObject());
    EXPECT_TRUE(office.toValueObject().id().isEmpty());
    EXPECT_NE(office.toValueObject(), room("r1", "B").toValueObject());

    // As read back from the controller, which numbered the type info it stored.
    const Room stored = room("r1", "A",
        { position("p1", { 1, 1 }, ids({ "a", "b" })), position("p2", { 2, 2 }, ids({ "b", "c" })),
            position("p3", { 3, 3 })
                .copyWith(
                    { .info = DeviceTypeInfo::generic(DeviceType::light).withId(QStringLiteral("7")) }) },
        { { 0, 0 }, { 4, 0 }, { 4, 3 } });
    // The id of the type info is dropped as well, so the 7 makes no difference, whereas another
    // device type does.
    EXPECT_EQ(stored.toValueObject(), office.toValueObject());
    const Room otherType = room("r1", "A",
        { position("p1", { 1, 1 }, ids({ "a", "b" })), position("p2", { 2, 2 }, ids({ "b", "c" })),
            position("p3", { 3, 3 }, {}, DeviceType::basicSensor) },
        { { 0, 0 }, { 4, 0 }, { 4, 3 } });
    EXPECT_NE(otherType.toValueObject(), office.toValueObject());

    const Room unknown = Room::empty(QStringLiteral("r7"));
    EXPECT_EQ(unknown.id(), QStringLiteral("r7"));
    EXPECT_TRUE(unknown.name().text().isEmpty());
    EXPECT_EQ(unknown.geometry(), RoomGeometry());
    EXPECT_TRUE(unknown.devicePositions().isEmpty());
}

TEST(BuildingStructureModel, TextForms)
{
    const Room hall = Room(QStringLiteral("r1"), fixture::name("Hall"),
        RoomGeometry({ { 0, 0 }, { 4.5, 0 } }, 3, { 1, -2 }, { 0, 0 }),
        { position("p1", { 1, 2 }, ids({ "a", "b" })) });
    const Building building = fixture::building("b1", { fixture::floor("f1", "G", { hall }) });
    // Lists stand in square brackets and sets in braces, whole numbers keep one decimal, as in
    // 3.0, and empty texts leave nothing after the colon. The editing tests compare this form
    // before and after an edit, so a field missing from it would go unnoticed there.
    EXPECT_EQ(building.toString(),
        QStringLiteral(
            "Building(id: b1, number: 1a2b3c4d, name: Depot, author: unknown, description: none, floors: "
            "[Floor(id: "
            "f1, name: G, rooms: [Room(id: r1, name: Hall, geometry: RoomGeometry(corners: [(0.0, 0.0), "
            "(4.5, "
            "0.0)], "
            "height: 3.0, offset: (1.0, -2.0), baseArea: (0.0, 0.0)), devicePositions: {DevicePosition(id: "
            "p1, "
            "pos: "
            "(1.0, 2.0), deviceIds: {a, b}, height: 2.5, info: DeviceTypeInfo(type: DeviceType.light, id: , "
            "manufacturer: , model: generic, toc: , height: 0.0, width: 0.0, depth: 0.0))})])])"));
}

} // namespace
