/*
 * Builds small DXF plans as text in memory, parses them and checks which outlines become rooms,
 * where a room's name and height come from and which devices it takes. The helpers return lists of
 * group pairs that the tests join with +, and roomsOf wraps the result into a whole file, so a
 * test goes through the real parser from text to rooms. The order of the joined entities matters,
 * since overlapping outlines compete for the same names and devices. The last test calls the
 * point-in-polygon check directly.
 */
#include "support/dxf/dxf_plan_builder.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"
#include "infrastructure/light_management/dxf_import/parser/poly_checker.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace test;
using domain::DeviceType;
using infra::DxfDevice;

namespace {

std::vector<infra::DxfRoom> roomsOf(const DxfPairs& tablesAndBlocks, const DxfPairs& entities)
{
    QByteArray text = dxfText(tablesAndBlocks + section("ENTITIES", entities) + endOfFile());
    // QBuffer works on the byte array it is given by pointer, so the text is a named local that
    // outlives the parse.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return infra::DxfParser().parseDevice(buffer, QStringLiteral("test")).rooms;
}

std::vector<infra::DxfRoom> roomsOf(const DxfPairs& entities)
{
    return roomsOf({}, entities);
}

const std::vector<std::pair<double, double>> square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
const std::vector<infra::DxfPoint2D> squareCorners { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

// The attributes carry the insert's handle as their owner, and their own handles are derived from
// it: N1 gives N1a to N1c and N1d for the end. Two names in one plan therefore need different
// handles.
DxfPairs roomName(
    const std::string& handle, double x, double y, const std::string& name, const std::string& height)
{
    return insert(handle, "om_QPL_Room_Names", "RNAME", x, y) + attrib(handle + "a", handle, "ROOMNAME", name)
        + attrib(handle + "b", handle, "ROOMHEIGHT", height)
        + attrib(handle + "c", handle, "MOUNTINGHEIGHT", "2.5") + seqend(handle + "d", handle);
}

// A block room: the block of record R1 has an outline of four lines, placed by INSERT I1 at (100, 0).
DxfPairs blockRoomDefinition()
{
    return section("TABLES", blockRecordTable(blockRecord("R1", "ROOMBLOCK", { "I1" })))
        + section(
            "BLOCKS", block("R1", "ROOMBLOCK", { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 10, 0 } }));
}

DxfPairs blockRoomInsert(const std::string& label, const std::string& height)
{
    return insert("I1", "om_QPL_Room", "ROOMBLOCK", 100, 0) + attrib("I1a", "I1", "Label", label)
        + attrib("I1b", "I1", "ROOMHEIGHT", height) + seqend("I1c", "I1");
}

} // namespace

TEST(DxfRooms, PolylineTakesItsRoomNameInsert)
{
    const auto named = roomsOf(polyline("P1", "om_QPL_Room", square) + roomName("N1", 5, 5, "Lager", "3.2"));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], (infra::DxfRoom { "Lager", 3.2, squareCorners, {} }));
    EXPECT_TRUE(roomsOf(polyline("P1", "om_QPL_Room", square)).empty())
        << "an outline without a name is no room";
}

TEST(DxfRooms, BlockRoomWithLabelAndRoomNameInsert)
{
    // The block has its own label, so it is a room without a name insert. Its corners are moved by
    // the insertion point: (10, 10) becomes (110, 10).
    const auto labelled = roomsOf(blockRoomDefinition(), blockRoomInsert("Flur", "2.8"));
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_EQ(labelled[0],
        (infra::DxfRoom { "Flur", 2.8, { { 100, 0 }, { 110, 0 }, { 110, 10 }, { 100, 10 } }, {} }));

    const auto renamed = roomsOf(
        blockRoomDefinition(), blockRoomInsert("Flur", "2.8") + roomName("N1", 105, 5, "Foyer", "4"));
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].label, "Foyer");
    EXPECT_EQ(renamed[0].height, 4);
}

TEST(DxfRooms, EmptyRoomNameDropsTheRoomAndKeepsItsDevices)
{
    // The dropped block room comes after the polyline, which overlaps it: polylines are offered first, so
    // the polyline takes the luminaire at (105, 5) only when it lies inside the polyline too.
    const DxfPairs entities = blockRoomInsert("Flur", "2.8") + roomName("N1", 105, 5, "", "3")
        + insert("L1", "om_QPL_Luminaire", "LUM", 106, 6, 2.5)
        + polyline("P2", "om_QPL_Room", { { 200, 0 }, { 210, 0 }, { 210, 10 }, { 200, 10 } })
        + roomName("N2", 205, 5, "Technik", "3");
    // The empty name still replaces the label "Flur", which leaves the block room without a name.
    // Its luminaire at (106, 6) is not passed on to "Technik", whose outline starts at x = 200.
    const auto rooms = roomsOf(blockRoomDefinition(), entities);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].label, "Technik");
    EXPECT_TRUE(rooms[0].devices.empty());
}

TEST(DxfRooms, OverlappingOutlinesAndDeviceLayers)
{
    const DxfPairs entities = polyline("P1", "om_QPL_Room", square)
        + polyline("P2", "om_QPL_Room_2", { { 5, 0 }, { 20, 0 }, { 20, 10 }, { 5, 10 } })
        + roomName("N1", 2, 2, "Alpha", "3") + roomName("N2", 15, 2, "Beta", "3")
        + insert("L1", "om_QPL_Luminaire", "LUM", 7, 5, 2.8)
        + insert("L2", "om_QPL_LuminaireDown", "LUM", 8, 5, 2.7)
        + insert("L3", "om_qpl_luminaire", "LUM", 9, 5) + insert("S1", "om_QPL_Sensor", "SEN", 6, 5, 3)
        + insert("L4", "om_QPL_Luminaire", "LUM", 15, 5, 2.6)
        + insert("L5", "om_QPL_Luminaire", "LUM", 50, 50);
    // The outlines share x from 5 to 10, where S1, L2 and L1 lie; read from the end of the list
    // they come out as x = 6, 8, 7. L4 is left for Beta and L5 lies in neither outline. L3 lies in
    // both but is in no result, because its layer is written in lower case.
    const auto rooms = roomsOf(entities);
    ASSERT_EQ(rooms.size(), 2u);
    // Devices in both outlines belong to the first; collected from the end of the device list.
    EXPECT_EQ(rooms[0].devices,
        (std::vector<DxfDevice> { { 6, 5, 3, DeviceType::basicSensor }, { 8, 5, 2.7, DeviceType::light },
            { 7, 5, 2.8, DeviceType::light } }));
    EXPECT_EQ(rooms[1].devices, (std::vector<DxfDevice> { { 15, 5, 2.6, DeviceType::light } }));
}

TEST(DxfRooms, LaterRoomNameInsertWinsAndTheOtherMovesOn)
{
    const DxfPairs entities = polyline("P1", "om_QPL_Room", square)
        + polyline("P2", "om_QPL_Room", { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 0, 10 } })
        + roomName("N1", 2, 2, "First", "3") + roomName("N2", 3, 3, "Second", "3");
    // Both name points lie in both outlines. P1 is served first and takes the last insert, N2;
    // that one is then used up, so P2 gets N1.
    const auto rooms = roomsOf(entities);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].label, "Second");
    EXPECT_EQ(rooms[1].label, "First");
}

TEST(DxfRooms, BlockCornersStopAtTheFirstLineOutOfPlane)
{
    const auto roomWith = [](const std::vector<std::tuple<double, double, double>>& ends) {
        return roomsOf(section("TABLES", blockRecordTable(blockRecord("R1", "B", { "I1" })))
                + section("BLOCKS", block("R1", "B", ends)),
            blockRoomInsert("Flur", "3"));
    };
    // The first line sets the plane, here z = 1. The line at z = 2 ends the outline after four
    // corners, and the sixth line does not resume it although it is back at z = 1. In the second
    // plan the outline ends after one corner, which makes no room even with a label.
    const auto four
        = roomWith({ { 0, 0, 1 }, { 10, 0, 1 }, { 10, 10, 1 }, { 0, 10, 1 }, { 5, 5, 2 }, { 6, 6, 1 } });
    ASSERT_EQ(four.size(), 1u);
    EXPECT_EQ(four[0].corners.size(), 4u);
    EXPECT_TRUE(roomWith({ { 0, 0, 0 }, { 10, 0, 1 }, { 10, 10, 0 } }).empty());
}

TEST(DxfRooms, PlanWithoutHandlesMergesAttributesUpToAnOwnedEntity)
{
    // Without handles every INSERT's handle and every owner is empty: the attributes of all following
    // entities are merged until one names an owner.
    const DxfPairs entities = polyline("", "om_QPL_Room", square)
        + DxfPairs { { 0, "INSERT" }, { 8, "om_QPL_Room" }, { 10, "5" }, { 20, "5" }, { 0, "ATTRIB" },
              { 2, "ROOMNAME" }, { 1, "Alt" }, { 0, "ATTRIB" }, { 2, "ROOMNAME" }, { 1, "Neu" },
              { 0, "ATTRIB" }, { 330, "X" }, { 2, "ROOMHEIGHT" }, { 1, "9" } };
    // "Neu" overwrites "Alt" because the later attribute of the same tag wins. The ROOMHEIGHT
    // attribute names the owner X, so merging ends before it and the height stays 0 instead of 9.
    const auto rooms = roomsOf(entities);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].label, "Neu");
    EXPECT_EQ(rooms[0].height, 0);
}

TEST(DxfRooms, PointInPolygon)
{
    const std::vector<infra::DxfPoint2D> diamond { { 0, 5 }, { 5, 0 }, { 10, 5 }, { 5, 10 } };
    struct Case
    {
        infra::DxfPoint2D point;
        const std::vector<infra::DxfPoint2D>* polygon;
        bool inside;
    };
    const std::vector<infra::DxfPoint2D> none;
    // A point on the right edge of the square counts as inside, one on the left edge does not. The
    // diamond is probed at y = 5, the level of two of its corners, where a ray meets a corner
    // instead of the middle of an edge and must not count it twice.
    const std::vector<Case> cases {
        { { 5, 5 }, &squareCorners, true },
        { { 10, 5 }, &squareCorners, true },
        { { 0, 5 }, &squareCorners, false },
        { { 11, 5 }, &squareCorners, false },
        { { 2, 5 }, &diamond, true },
        { { 5, 5 }, &none, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(infra::PolyChecker::isPointInPolygon(c.point, *c.polygon), c.inside)
            << c.point.x << "," << c.point.y;
}
