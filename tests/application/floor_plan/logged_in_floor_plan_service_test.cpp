/*
 * Checks which rooms, positions, devices and groups a logged-in user's floor plan publishes while
 * the chosen floor, the groups and the buildings change. The fixture fills in-memory repositories,
 * derives the room-to-group relations from them and drives the service through a shared notifier
 * that carries floor id and focused room id. Outside a used-up time slice a floor is filled at
 * once, so most tests read the value straight after a change. The tests about interrupted fills
 * run their steps in a posted turn whose slice is already spent and then spin the event loop. The
 * notifier is usually set before the service is made, because the first value is expected right
 * after construction.
 */
#include "application/floor_plan/logged_in_floor_plan_service.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "foundation/async/post_call.h"
#include "foundation/async/time_slice.h"
#include "support/light_management/device_position_builder.h"
#include "support/light_management/id_set.h"
#include "support/light_management/memory_repositories.h"
#include "support/run_task.h"

#include <QElapsedTimer>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace domain;
using namespace test::light_management;

// The corners run round a 4 by 4 square from its origin, and the id doubles as the name. With
// origin (4, 0) the square covers x from 4 to 8, so room b touches room a along x = 4 without
// overlapping it.
Room square(const char* id, QPointF origin, foundation::OrderedSet<DevicePosition> positions)
{
    const QList<QPointF> corners { origin, origin + QPointF(4, 0), origin + QPointF(4, 4),
        origin + QPointF(0, 4) };
    return Room(QString::fromUtf8(id), Name::withoutValidation(QString::fromUtf8(id)),
        RoomGeometry(corners, 3, {}, {}), std::move(positions));
}

// Expectations compare groups by value, so calling this again with the same arguments gives an
// equal group. Sensors default to none, which suits groups that hold lights.
Group group(
    const char* id, foundation::OrderedSet<QString> lights, foundation::OrderedSet<QString> sensors = {})
{
    return Group(Group::Fields { .id = QString::fromUtf8(id),
        .name = GroupName::withoutValidation(QString::fromUtf8(id)),
        .lightIds = lights,
        .sensorIds = sensors });
}

// One physical sensor carries the logical inputs m1 and m2.
class OneSensorPhysicalRepository : public PhysicalDeviceRepository
{
public:
    QCoro::Task<PhysicalDeviceSet> findAll() override { co_return PhysicalDeviceSet {}; }
    QCoro::Task<PhysicalDeviceSet> findByIds(foundation::OrderedSet<QString>) override
    {
        co_return PhysicalDeviceSet {};
    }
    QCoro::Task<PhysicalDeviceSet> findByLogicalDeviceIds(foundation::OrderedSet<QString>) override
    {
        co_return PhysicalDeviceSet {};
    }
    foundation::OrderedSet<QString> getAllLogicalIdsFromPhysicalSensorByLogicalIds(
        const QString& logicalId) const override
    {
        // Either input yields both, the asked one included: m1 gives m1 and m2. An id of no
        // sensor, such as l1, gives an empty set.
        return ids({ "m1", "m2" }).contains(logicalId) ? ids({ "m1", "m2" })
                                                       : foundation::OrderedSet<QString> {};
    }
    QCoro::Task<PhysicalDeviceCount> count() override { co_return PhysicalDeviceCount {}; }
    QCoro::Task<> reload() override { co_return; }
    QCoro::Task<> deleteDevice(PhysicalDeviceValue) override { co_return; }
};

// The physical devices cannot be read: whatever asks for a sensor's inputs fails.
class FailingPhysicalRepository : public OneSensorPhysicalRepository
{
public:
    foundation::OrderedSet<QString> getAllLogicalIdsFromPhysicalSensorByLogicalIds(
        const QString&) const override
    {
        // The throw comes from a plain function, not from a coroutine, so it surfaces inside
        // whatever step of the fill asks for a sensor's inputs. A floor without sensors, such as
        // f2, can still be filled.
        throw std::runtime_error("the physical devices cannot be read");
    }
};

// Floor f1: room a (light l1 and sensor m1 at (1, 1), an unknown device at (3, 3), a virtual position) and
// room b (nothing). Floor f2: room c. g1 holds l1, g2 holds the sensor's other input m2.
class LoggedInFloorPlanServiceTest : public testing::Test
{
protected:
    LoggedInFloorPlanServiceTest()
    {
        // Room a spans (0, 0) to (4, 4), so p1 and p2 lie inside it while v at (-1, -1) lies
        // outside. Position v carries l1 as well, so a plan that let it through would show the
        // light twice.
        buildings->setState({ Building(QStringLiteral("b"), QString(), Name(), QString(), QString(),
            { Floor(QStringLiteral("f1"), Name(),
                  { square("a", QPointF(0, 0),
                        { position("p1", QPointF(1, 1), ids({ "l1", "m1" })),
                            position("p2", QPointF(3, 3), ids({ "ghost" })),
                            position("v", QPointF(-1, -1), ids({ "l1" })) }),
                      square("b", QPointF(4, 0), {}) }),
                Floor(QStringLiteral("f2"), Name(), { square("c", QPointF(0, 0), {}) }) }) });
        groups->setState({ group("g1", ids({ "l1" })), group("g2", {}, ids({ "m2" })) });
        devices->setState({ LogicalDeviceValue(Light(QStringLiteral("l1"), Name(), LightType::dimmableLight)),
            LogicalDeviceValue(MotionSensor(
                true, QStringLiteral("m1"), Name(), MotionDetection::noMotionDetected, std::nullopt)) });
        // Built last, in the body and not as a member initializer, so that it starts from
        // repositories that already hold the building and the groups.
        relations = std::make_shared<StructureGroupRelations>(buildings, groups);
    }

    // The destructor body runs before the members are destroyed, so the relations are disposed
    // while both repositories still exist.
    ~LoggedInFloorPlanServiceTest() override { relations->dispose(); }

    // Set the notifier's state before calling this when a test expects rooms straight away. The
    // caller disposes the service at the end of the test.
    std::unique_ptr<LoggedInFloorPlanService> make(
        std::shared_ptr<PhysicalDeviceRepository> physical = std::make_shared<OneSensorPhysicalRepository>())
    {
        return std::make_unique<LoggedInFloorPlanService>(
            buildings, devices, std::move(physical), groups, relations, notifier);
    }

    // Runs `steps` in a turn of posted calls that has already used up a time slice, so that a floor's fill
    // pauses after its first room; then lets the fills go on.
    static void inAUsedUpTurn(const std::function<void()>& steps)
    {
        // The steps are captured by reference, so the posted call has to run before this function
        // returns; the spins below see to that.
        foundation::postCall([&steps] {
            QElapsedTimer busy;
            busy.start();
            // Waiting in a busy loop keeps everything in one turn. Handing control back to the
            // event loop here would end the turn, and the steps would begin with a fresh slice.
            while (busy.nsecsElapsed()
                < std::chrono::nanoseconds(foundation::TimeSlice::defaultLength).count()) { }
            steps();
        });
        test::spinEventLoop();
        test::spinEventLoop();
    }

    // Keeps the order of the rooms, so comparisons also check that they come in floor order.
    static QStringList roomIds(const FloorPlanRooms& rooms)
    {
        QStringList out;
        for (const auto& room : rooms.rooms)
            out.append(room.id);
        return out;
    }

    std::shared_ptr<MemoryBuildingRepository> buildings = std::make_shared<MemoryBuildingRepository>();
    std::shared_ptr<MemoryGroupRepository> groups = std::make_shared<MemoryGroupRepository>();
    std::shared_ptr<MemoryLogicalDeviceRepository> devices
        = std::make_shared<MemoryLogicalDeviceRepository>();
    std::shared_ptr<StructureGroupRelations> relations;
    std::shared_ptr<StructureNotifier> notifier = std::make_shared<StructureNotifier>();
};

TEST_F(LoggedInFloorPlanServiceTest, FollowsTheFloorAndFillsThePositions)
{
    notifier->setValue(StructureState { QStringLiteral("f1"), QStringLiteral("a"), true });
    auto service = make();
    ASSERT_EQ(roomIds(service->value()), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(service->value().focusedId, QStringLiteral("a"));
    const FloorPlanRoom& a = service->value().rooms.values()[0];
    EXPECT_EQ(a.groups, (foundation::OrderedSet<Group> { group("g1", ids({ "l1" })) }));
    // Compares addresses, not contents: equal but separate sets would pass the check above and
    // fail here.
    EXPECT_EQ(&*a.groups, &relations->getGroups(QStringLiteral("a")))
        << "shared with the relations, not copied";
    ASSERT_EQ(a.devicePositions.size(), 2u) << "the virtual position stays off the plan";
    const auto& p1 = a.devicePositions.values()[0];
    ASSERT_EQ(p1.devices.size(), 2u);
    const FloorPlanDevice& light = p1.devices.values()[0];
    EXPECT_EQ(light.lightType, LightType::dimmableLight);
    EXPECT_EQ(light.groups, (foundation::OrderedSet<Group> { group("g1", ids({ "l1" })) }));
    // m1 itself is in no group. The lookup goes from m1 to its physical sensor, from there to m2,
    // and from m2 to g2.
    const FloorPlanDevice& sensor = p1.devices.values()[1];
    EXPECT_EQ(sensor.lightType, std::nullopt);
    EXPECT_EQ(sensor.groups, (foundation::OrderedSet<Group> { group("g2", {}, ids({ "m2" })) }))
        << "a sensor takes the groups of its physical sensor's other inputs";
    // The position at (3, 3) stays on the plan although it ends up with no devices, unlike the
    // virtual one, which is dropped as a whole.
    EXPECT_TRUE(a.devicePositions.values()[1].devices.isEmpty()) << "an unknown device id gives no device";

    // Only the focus changes: the same rooms with the new focus.
    notifier->setValue(StructureState { QStringLiteral("f1"), QStringLiteral("b"), true });
    EXPECT_EQ(roomIds(service->value()), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(service->value().focusedId, QStringLiteral("b"));

    // Another floor; then a floor id that names nothing keeps the rooms.
    notifier->setValue(StructureState { QStringLiteral("f2"), QStringLiteral("b"), true });
    EXPECT_EQ(roomIds(service->value()), (QStringList { QStringLiteral("c") }));
    // The floor id is null here, so no floor matches and room c from f2 has to remain.
    notifier->setValue(StructureState { QString(), QStringLiteral("b"), true });
    EXPECT_EQ(roomIds(service->value()), (QStringList { QStringLiteral("c") }));
    service->dispose();
}

TEST_F(LoggedInFloorPlanServiceTest, GroupChangesRebuildTheShownRooms)
{
    notifier->setValue(StructureState { QStringLiteral("f1"), QStringLiteral("a"), true });
    auto service = make();
    // The test counts on this taking the place of the stored g1. Its one light is now x, so l1
    // belongs to no group and room a loses g1 too.
    groups->add(group("g1", ids({ "x" })));
    const FloorPlanRoom& a = service->value().rooms.values()[0];
    EXPECT_TRUE(a.groups->isEmpty()) << "g1 left the room";
    EXPECT_TRUE(a.devicePositions.values()[0].devices.values()[0].groups->isEmpty());
    EXPECT_EQ(service->value().focusedId, QStringLiteral("a"));

    // Room b loses its corners: it drops out at the next relation change.
    const Floor floor = *buildings->getFloorById(QStringLiteral("f1"));
    // Same id as the existing room b, but a default geometry without corners, so there is no
    // outline to draw.
    const Room cornerless(
        QStringLiteral("b"), Name::withoutValidation(QStringLiteral("b")), RoomGeometry(), {});
    // Room a is passed on unchanged from the copied floor, so a difference in the result can come
    // from room b alone. The new state leaves out f2, which this test doesn't use.
    buildings->setState({ Building(QStringLiteral("b"), QString(), Name(), QString(), QString(),
        { Floor(QStringLiteral("f1"), Name(), { floor.rooms()[0], cornerless }) }) });
    EXPECT_EQ(roomIds(service->value()), (QStringList { QStringLiteral("a") }));
    service->dispose();
}

// A relation change on another floor leaves the plan as it is: its watcher, the plan's renderer, would
// rebuild every room and position for nothing.
TEST_F(LoggedInFloorPlanServiceTest, ChangesOnAnotherFloorPublishNothing)
{
    notifier->setValue(StructureState { QStringLiteral("f1"), QStringLiteral("a"), true });
    auto service = make();
    int published = 0;
    const foundation::DisposeHandler stop
        = service->addListener([&published](const FloorPlanRooms&) { ++published; }, false);

    // Room c is on f2 while f1 is shown, so this changes the building without touching a visible
    // room.
    buildings->add(buildings->getById(QStringLiteral("c"))
                       ->renameRoom(QStringLiteral("c"), Name::withoutValidation(QStringLiteral("k"))));
    EXPECT_EQ(published, 0);

    // The change affects both the room's groups and those of its light, yet it must arrive as a
    // single publication. This also proves that the listener was working when the count stayed at
    // 0.
    groups->add(group("g1", ids({ "x" })));
    EXPECT_EQ(published, 1) << "g1 left room a";
    stop();
    service->dispose();
}

// A floor's rooms come whole, after pauses: a newer floor overtakes a fill under way, and a change of the
// rooms' groups meanwhile makes the floor again.
TEST_F(LoggedInFloorPlanServiceTest, AFillUnderWayGivesWayToANewerFloorAndStartsAgainOnAGroupChange)
{
    notifier->setValue(StructureState { QStringLiteral("f2"), QString(), true });
    auto service = make();
    // One entry per publication, so a floor published in parts would show up as [a] followed by
    // [a, b].
    QList<QStringList> published;
    const foundation::DisposeHandler stop = service->addListener(
        [&published](const FloorPlanRooms& rooms) { published.append(roomIds(rooms)); }, false);
    bool fillingSeen = false;

    // Selecting f1 starts a fill that pauses after room a, and f2 is selected before it can go on.
    // The flag is read inside the turn because the fill is over once the helper returns.
    inAUsedUpTurn([&] {
        notifier->setValue(StructureState { QStringLiteral("f1"), QString(), true });
        fillingSeen = service->isFilling();
        notifier->setValue(StructureState { QStringLiteral("f2"), QString(), true });
    });
    EXPECT_TRUE(fillingSeen);
    EXPECT_FALSE(service->isFilling());
    EXPECT_EQ(published, (QList<QStringList> { { QStringLiteral("c") } })) << "f1 never shows";

    published.clear();
    // Room a has already been made with g1 when the group changes during the pause. Carrying on
    // would publish a stale room a, so the floor is made again and published once, with both
    // rooms.
    inAUsedUpTurn([&] {
        notifier->setValue(StructureState { QStringLiteral("f1"), QString(), true });
        groups->add(group("g1", ids({ "x" })));
    });
    ASSERT_EQ(published, (QList<QStringList> { { QStringLiteral("a"), QStringLiteral("b") } }));
    EXPECT_TRUE(service->value().rooms.values()[0].groups->isEmpty()) << "room a was made before g1 left it";
    stop();
    service->dispose();
}

// A fill that fails leaves no floor in the making: a plan waiting for whole rooms would wait for ever.
TEST_F(LoggedInFloorPlanServiceTest, AFillThatFailsLeavesNoFloorInTheMaking)
{
    // Starting on f2 lets the service come up despite the failing repository, since room c has no
    // devices. Moving to f1 then reaches m1 in room a, where the lookup throws.
    notifier->setValue(StructureState { QStringLiteral("f2"), QString(), true });
    auto service = make(std::make_shared<FailingPhysicalRepository>());
    inAUsedUpTurn([&] { notifier->setValue(StructureState { QStringLiteral("f1"), QString(), true }); });
    EXPECT_FALSE(service->isFilling());
    EXPECT_EQ(roomIds(service->value()), (QStringList { QStringLiteral("c") })) << "the floor shown stays";
    service->dispose();
}

TEST_F(LoggedInFloorPlanServiceTest, ARoomTheRelationsDoNotListYetGetsItsGroupsFromItsDevices)
{
    auto service = make();
    // This room is in no building, so the relations have no entry for it. Its light l1 is in g1,
    // and that is how the group is found.
    const Room fresh = square("new", QPointF(0, 0), { position("p", QPointF(1, 1), ids({ "l1" })) });
    EXPECT_EQ(service->getFloorPlanRoom(fresh).groups,
        (foundation::OrderedSet<Group> { group("g1", ids({ "l1" })) }));
    service->dispose();
}

} // namespace
