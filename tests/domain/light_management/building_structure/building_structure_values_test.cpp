/*
 * Checks the value behaviour of rooms, device type infos and project meta data: when two of them
 * are equal, what a derived copy changes, and how the text form reads. The two helpers build
 * positions and rooms from a few arguments with the rest held fixed, and the tests compare the
 * results with a reference through tables whose labels name a failing case.
 */
#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/building_structure/dxf_import/project_meta_data.h"

#include <gtest/gtest.h>

#include <limits>

using namespace domain;

namespace {

// The 2.5 and the generic light info are fixed, so positions built here can differ only in id,
// point and devices.
DevicePosition position(const QString& id, QPointF pos, foundation::OrderedSet<QString> deviceIds = {})
{
    return DevicePosition(id, pos, std::move(deviceIds), 2.5, DeviceTypeInfo::generic(DeviceType::light));
}

// Name, corners and height argument are the same in each room built here, so only the id and the
// positions decide whether two of them are equal.
Room room(const QString& id, foundation::OrderedSet<DevicePosition> positions)
{
    return Room(id, Name::withoutValidation(QStringLiteral(" Lager ")),
        RoomGeometry({ { 0, 0 }, { 4, 0 }, { 4, 3 } }, 3.0, {}, {}), std::move(positions));
}

} // namespace

TEST(BuildingStructureValues, RoomEquality)
{
    // Two devices on a, so that their order can be swapped in the table; b has none.
    const auto a = position(QStringLiteral("a"), { 1, 1 }, { QStringLiteral("d1"), QStringLiteral("d2") });
    const auto b = position(QStringLiteral("b"), { 2, 1 });
    struct Case
    {
        const char* name;
        Room other;
        bool equal;
    };
    const Room reference = room(QStringLiteral("r"), { a, b });
    // The rows expecting true change nothing but an order, of positions or of device ids: equality
    // treats both as sets.
    const std::vector<Case> cases {
        { "positions in another order", room(QStringLiteral("r"), { b, a }), true },
        { "device ids in another order",
            room(QStringLiteral("r"),
                { position(QStringLiteral("a"), { 1, 1 }, { QStringLiteral("d2"), QStringLiteral("d1") }),
                    b }),
            true },
        { "another id", room(QStringLiteral("s"), { a, b }), false },
        { "a position less", room(QStringLiteral("r"), { a }), false },
        { "a position moved", room(QStringLiteral("r"), { a, position(QStringLiteral("b"), { 2, 1.5 }) }),
            false },
        { "other corners",
            Room(QStringLiteral("r"), Name::withoutValidation(QStringLiteral("Lager")),
                RoomGeometry({ { 0, 0 }, { 4, 3 }, { 4, 0 } }, 3.0, {}, {}), { a, b }),
            false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(reference == c.other, c.equal) << c.name;
    EXPECT_EQ(reference.type(), StructureType::room);
    // The assertion ends the test on a wrong size, before index 1 is read. Children keep the order
    // of insertion, so index 1 is b.
    ASSERT_EQ(reference.children().size(), 2u);
    EXPECT_EQ(reference.children()[1]->id(), QStringLiteral("b"));
    // A position is a leaf of the structure tree: its two devices do not count as children, and
    // its name is empty.
    EXPECT_TRUE(a.children().empty());
    EXPECT_TRUE(a.name().text().isEmpty());
}

// Copies of a room share its positions: a changed copy must leave the room it came from as it was.
TEST(BuildingStructureValues, AChangedRoomLeavesItsOriginal)
{
    const auto a = position(QStringLiteral("a"), { 1, 1 }, { QStringLiteral("d1"), QStringLiteral("d2") });
    const auto b = position(QStringLiteral("b"), { 2, 1 });
    const Room original = room(QStringLiteral("r"), { a, b });
    // Taking off d1 leaves position a in place with d2, so that row still counts 2 positions and
    // only the inequality check shows the change.
    const struct
    {
        const char* name;
        Room changed;
        qsizetype positions;
    } cases[] = {
        { "renamed", original.copyWith({ .name = Name::withoutValidation(QStringLiteral("Hall")) }), 2 },
        { "a position added", original.addDevicePosition(position(QStringLiteral("c"), { 3, 1 })), 3 },
        { "a position removed", original.removeDevicePosition(QStringLiteral("a")), 1 },
        { "a device taken off", original.removeDevices({ QStringLiteral("d1") }), 2 },
        { "positions replaced",
            original.copyWith({ .devicePositions = foundation::OrderedSet<DevicePosition> { b } }), 1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qsizetype(c.changed.devicePositions().size()), c.positions) << c.name;
        EXPECT_FALSE(c.changed == original) << c.name;
        // All five copies exist before the loop starts, so these checks see the original after
        // every operation has run.
        EXPECT_EQ(original.devicePositions().size(), 2u) << c.name;
        EXPECT_EQ(original.deviceIds(),
            foundation::OrderedSet<QString>({ QStringLiteral("d1"), QStringLiteral("d2") }))
            << c.name;
    }
}

TEST(BuildingStructureValues, DeviceTypeInfoSizesThatAreNoNumberEqualThemselves)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself under ==, so comparing the sizes with plain == would make this info
    // differ from itself.
    const DeviceTypeInfo info(DeviceType::basicSensor, {}, {}, QStringLiteral("generic"), {}, nan, 0, 0);
    EXPECT_EQ(info, info);
    EXPECT_NE(info, DeviceTypeInfo::generic(DeviceType::basicSensor));
}

TEST(BuildingStructureValues, ProjectMetaDataTextForm)
{
    // The values go in by position, and the text prints them in that same order behind their field
    // names, the unit with its enum type as prefix.
    const ProjectMetaData metaData { "P-1", "Depot", "EG", "Ana", "Halle 3", LinearDimensionUnit::meters,
        "AC1032" };
    EXPECT_EQ(metaData.toString(),
        QStringLiteral("ProjectMetaData(projectNumber: P-1, projectName: Depot, floorName: EG, author: Ana, "
                       "description: Halle 3, unit: LinearDimensionUnit.meters, version: AC1032)"));
}
