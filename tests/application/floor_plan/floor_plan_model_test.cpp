/*
 * Pins down how a stored domain room becomes a floor plan room, and how the plan's events compare
 * and print. Small builders make domain rooms, FloorPlanService converts them, and the tests read
 * the result back: the offset holds the room's place on the floor, while corners and positions are
 * relative to it. A parameterised suite repeats this with a stored offset other than zero. The
 * service is also watched through a listener.
 */
#include "application/floor_plan/floor_plan_event.h"
#include "application/floor_plan/floor_plan_render_event.h"
#include "application/floor_plan/floor_plan_service.h"
#include "support/floor_plan/floor_plan_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace app;
using domain::DeviceType;

domain::DevicePosition stored(const QString& id, QPointF at, DeviceType type = DeviceType::light)
{
    return domain::DevicePosition(id, at, {}, 0.0, domain::DeviceTypeInfo::generic(type));
}

// The stored offset is zero, so the corners given here are already floor coordinates. The id is
// fixed to r1: a test that needs two rooms has to change one of them with copyWith.
domain::Room storedRoom(QList<QPointF> corners, foundation::OrderedSet<domain::DevicePosition> positions)
{
    return domain::Room(QStringLiteral("r1"), domain::Name::withoutValidation(QStringLiteral("Hall")),
        domain::RoomGeometry(std::move(corners), 3.0, QPointF(), QPointF()), std::move(positions));
}

// The offset is the smallest x and the smallest y of the corners, here (2, 3). It is subtracted
// from corners and positions alike: (7, 9) becomes (5, 6) and the light at (4, 5) becomes (2, 2).
TEST(FloorPlanService, RoomIsMadeRelativeToTheTopLeftOfItsCornersBox)
{
    FloorPlanService service;
    const auto room = storedRoom({ QPointF(2, 3), QPointF(7, 3), QPointF(7, 9), QPointF(2, 9) },
        { stored(QStringLiteral("a"), QPointF(4, 5)),
            stored(QStringLiteral("v"), domain::DevicePosition::virtualPos()),
            stored(QStringLiteral("s"), QPointF(6, 8), DeviceType::basicSwitch) });

    const FloorPlanRoom out = service.getFloorPlanRoom(room);

    EXPECT_EQ(out.id, QStringLiteral("r1"));
    EXPECT_EQ(out.name, QStringLiteral("Hall"));
    EXPECT_EQ(out.offset, QPointF(2, 3));
    EXPECT_EQ(out.corners, (QList<QPointF> { QPointF(0, 0), QPointF(5, 0), QPointF(5, 6), QPointF(0, 6) }));
    EXPECT_EQ(out.absoluteCorners(), room.geometry().corners());
    ASSERT_EQ(out.devicePositions.size(), 2u) << "the virtual position has no place on the plan";
    const auto& first = out.devicePositions.values()[0];
    EXPECT_EQ(first.id, QStringLiteral("a"));
    EXPECT_EQ(first.position, QPointF(2, 2));
    EXPECT_TRUE(first.isSelectable);
    EXPECT_EQ(first.opacity, OmOpacity::active);
    EXPECT_TRUE(first.isFilled);
    EXPECT_TRUE(first.devices.isEmpty());
    // The virtual position stood between the two real ones, so the switch moves up to index 1.
    EXPECT_EQ(out.devicePositions.values()[1].plannedType, DeviceType::basicSwitch);
    EXPECT_TRUE(out.groups->isEmpty());
}

// With no corners there is no box to take a minimum from, and the offset falls back to (0, 0).
TEST(FloorPlanService, RoomWithoutCornersOrRealPositions)
{
    FloorPlanService service;
    const auto out = service.getFloorPlanRoom(
        storedRoom({}, { stored(QStringLiteral("v"), domain::DevicePosition::virtualPos()) }));
    EXPECT_EQ(out.offset, QPointF(0, 0));
    EXPECT_TRUE(out.corners.isEmpty());
    EXPECT_TRUE(out.devicePositions.isEmpty());
}

struct StoredOffsetCase
{
    const char* name;
    QPointF storedOffset;
    QList<QPointF> corners;
    QPointF position;
    QPointF offset;
    QList<QPointF> relativeCorners;
    QPointF relativePosition;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredOffsetCase. Without it a failing case is printed as raw bytes.
void PrintTo(const StoredOffsetCase& row, std::ostream* out)
{
    *out << row.name;
}

class FloorPlanServiceOffset : public testing::TestWithParam<StoredOffsetCase>
{
};

// A controller stores a room's outline relative to its geometry offset and its positions on the floor: the
// plan draws the room where the offset puts it, with its positions inside it.
TEST_P(FloorPlanServiceOffset, TheStoredOffsetPlacesTheRoomOnTheFloor)
{
    const StoredOffsetCase& row = GetParam();
    const domain::Room room(QStringLiteral("r1"), domain::Name::withoutValidation(QStringLiteral("Entrance")),
        domain::RoomGeometry(row.corners, 3.0, row.storedOffset, QPointF()),
        { stored(QStringLiteral("a"), row.position) });

    const FloorPlanRoom out = FloorPlanService().getFloorPlanRoom(room);

    // The offset is the stored offset plus the minimum of the corners: (5, 2) + (1, 1) = (6, 3) in
    // the second case. The position is already on the floor, so that sum is simply subtracted from
    // it: (7, 4) - (6, 3) = (1, 1).
    EXPECT_EQ(out.offset, row.offset) << row.name;
    EXPECT_EQ(out.corners, row.relativeCorners) << row.name;
    EXPECT_EQ(out.absoluteCorners(), room.geometry().absoluteCorners()) << row.name;
    ASSERT_EQ(out.devicePositions.size(), 1u) << row.name;
    // 6.2 - 6 is not exactly 0.2 in doubles; the check passes because QPointF compares its
    // coordinates approximately.
    EXPECT_EQ(out.devicePositions.values()[0].position, row.relativePosition) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, FloorPlanServiceOffset,
    testing::Values(
        StoredOffsetCase { "outline from the origin", QPointF(6, 0),
            { QPointF(0, 0), QPointF(3, 0), QPointF(3, 4), QPointF(0, 4) }, QPointF(6.2, 2), QPointF(6, 0),
            { QPointF(0, 0), QPointF(3, 0), QPointF(3, 4), QPointF(0, 4) }, QPointF(0.2, 2) },
        StoredOffsetCase { "outline away from the origin", QPointF(5, 2),
            { QPointF(1, 1), QPointF(4, 1), QPointF(4, 3) }, QPointF(7, 4), QPointF(6, 3),
            { QPointF(0, 0), QPointF(3, 0), QPointF(3, 2) }, QPointF(1, 1) }));

TEST(FloorPlanService, SetRoomsPublishesTheRoomsInListOrderWithTheFocus)
{
    FloorPlanService service;
    QList<FloorPlanRooms> published;
    // One call is expected in total, so registering with false must not deliver the current value
    // at once.
    auto handler = service.addListener([&](const FloorPlanRooms& rooms) { published.append(rooms); }, false);
    const auto second
        = storedRoom({ QPointF(0, 0), QPointF(1, 1) }, {}).copyWith({ .id = QStringLiteral("r2") });
    service.setRooms({ second, storedRoom({ QPointF(0, 0), QPointF(1, 1) }, {}) }, QStringLiteral("r2"));

    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].focusedId, QStringLiteral("r2"));
    ASSERT_EQ(published[0].rooms.size(), 2u);
    EXPECT_EQ(published[0].rooms.values()[0].id, QStringLiteral("r2"));
    EXPECT_EQ(published[0].rooms.values()[1].id, QStringLiteral("r1"));
}

// Both sets of b hold the same ids as those of a in another order. The events are equal and must
// hash alike, yet isSelected differs: a asks for x, which is not in {y, z}, while b asks for y,
// which is.
TEST(FloorPlanRenderEvent, EqualityIgnoresSetOrderAndIsSelectedLooksAtTheFirstId)
{
    FloorPlanRenderEvent a;
    a.ids = { QStringLiteral("x"), QStringLiteral("y") };
    a.selectedIds = { QStringLiteral("y"), QStringLiteral("z") };
    FloorPlanRenderEvent b = a;
    b.ids = { QStringLiteral("y"), QStringLiteral("x") };
    b.selectedIds = { QStringLiteral("z"), QStringLiteral("y") };
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(a.id(), QStringLiteral("x"));
    EXPECT_FALSE(a.isSelected());
    EXPECT_TRUE(b.isSelected());
}

TEST(FloorPlanModel, TextForms)
{
    EXPECT_EQ(SetSelectionFloorPlanEvent({ QStringLiteral("a"), QStringLiteral("b") }).toString(),
        QStringLiteral("FloorPlanEvent.setSelection(ids: {a, b})"));
    const auto position = test::floor_plan::position(QStringLiteral("p"), QPointF(1, 2));
    EXPECT_EQ(position.toString(),
        QStringLiteral("FloorPlanDevicePosition(id: p, plannedType: DeviceType.light, position: (1.0, 2.0), "
                       "devices: {}, "
                       "isSelectable: true, opacity: OmOpacity.active, isFilled: true)"));
    EXPECT_EQ(test::floor_plan::room(QStringLiteral("r"), QPointF(0, 0), 1, 1).toString(),
        QStringLiteral("FloorPlanRoom(id: r, name: r, devicePositions: {}, offset: (0.0, 0.0), "
                       "corners: [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)], groups: {})"));
    EXPECT_EQ(toText(FloorPlanRenderMode::multiSelect), QStringLiteral("FloorPlanRenderMode.multiSelect"));
}

} // namespace
