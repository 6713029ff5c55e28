/*
 * Runs edits on a sample building and compares the result, written as one short text of the whole
 * tree, with the text expected. An edit takes a building by const reference and returns the
 * changed one, so the source must read the same afterwards. One table holds edits that succeed or
 * change nothing, a second one those that must throw std::out_of_range. The last tests look at
 * what the short text leaves out, such as geometry, heights and product data.
 */
#include "structure_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace domain;
using fixture::ids;
using fixture::layout;
using fixture::position;
using fixture::room;

namespace {

using Edit = std::function<Building(const Building&)>;

// Reads as floor id=name[rooms], room id=name(positions), position id:type{device ids}, in the
// order held; a star marks a virtual position. So r3=C(*v1:L{x}) is room r3, named C, with the
// virtual position v1 of type light, which holds device x.
const QString depotLayout
    = QStringLiteral("f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]");

struct EditCase
{
    const char* name;
    Edit edit;
    QString expected;
};

// Adding an item under a held id takes the old one out of its place and appends the new form:
// adding f1 gives f2 f3 f1. For an unknown floor id, deleteFloor, renameFloor, duplicateFloor,
// addRooms and setRooms return the building as it was, whereas edits that cannot find their room
// or position throw.
TEST(BuildingEditing, Operations)
{
    const Building depot = fixture::depot();
    // The expected texts are written as changes of this layout, so with another fixture the test
    // stops here.
    ASSERT_EQ(layout(depot), depotLayout);
    // moveRoom takes the room and floor index of the source, then those of the target: moveRoom(2,
    // 0, 0, 1) takes r3, the third room of f1, to the front of f2. The target index counts places
    // after the item was taken out. So moveRoom(0, 0, 1, 0) turns r1 r2 r3 into r2 r3, then puts
    // r1 at 1, which gives r2 r1 r3.
    const EditCase cases[] = {
        { "addFloor with a new id appends",
            [](const Building& b) { return b.addFloor(fixture::floor("f4", "N")); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[] f4=N[]" },
        { "addFloor with a held id moves the new form to the end",
            [](const Building& b) { return b.addFloor(fixture::floor("f1", "X")); },
            "f2=T[r4=D(p3:W{s})] f3=R[] f1=X[]" },
        { "replaceFloors",
            [](const Building& b) {
                return b.replaceFloors({ fixture::floor("f5", "N"), fixture::floor("f2", "Y") });
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f3=R[] f5=N[] f2=Y[]" },
        { "deleteFloor", [](const Building& b) { return b.deleteFloor(QStringLiteral("f1")); },
            "f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "deleteFloor of an unknown id",
            [](const Building& b) { return b.deleteFloor(QStringLiteral("r1")); }, depotLayout },
        { "renameFloor",
            [](const Building& b) { return b.renameFloor(QStringLiteral("f2"), fixture::name("Top")); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=Top[r4=D(p3:W{s})] f3=R[]" },
        { "renameFloor of an unknown id",
            [](const Building& b) { return b.renameFloor(QStringLiteral("f9"), fixture::name("X")); },
            depotLayout },
        { "moveFloor 0 to 2", [](const Building& b) { return b.moveFloor(0, 2); },
            "f2=T[r4=D(p3:W{s})] f3=R[] f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})]" },
        { "moveFloor 2 to 0", [](const Building& b) { return b.moveFloor(2, 0); },
            "f3=R[] f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})]" },
        { "duplicateFloor appends a copy without ids and devices",
            [](const Building& b) { return b.duplicateFloor(QStringLiteral("f1"), QStringLiteral("f9")); },
            depotLayout + " f9=G[=A(:L{} :S{}) =B() =C(*:L{})]" },
        { "duplicateFloor of an unknown id",
            [](const Building& b) { return b.duplicateFloor(QStringLiteral("f7"), QStringLiteral("f9")); },
            depotLayout },
        { "addRooms with a held id moves the new form to the end",
            [](const Building& b) { return b.addRooms(QStringLiteral("f1"), { room("r1", "E") }); },
            "f1=G[r2=B() r3=C(*v1:L{x}) r1=E()] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addRooms with new ids appends",
            [](const Building& b) {
                return b.addRooms(QStringLiteral("f3"), { room("r5", "E"), room("r6", "F") });
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[r5=E() r6=F()]" },
        { "addRooms on an unknown floor",
            [](const Building& b) { return b.addRooms(QStringLiteral("r1"), { room("r5", "E") }); },
            depotLayout },
        { "setRooms", [](const Building& b) { return b.setRooms(QStringLiteral("f1"), { room("r5", "E") }); },
            "f1=G[r5=E()] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "setRooms on an unknown floor",
            [](const Building& b) { return b.setRooms(QStringLiteral("f9"), {}); }, depotLayout },
        { "deleteRoom", [](const Building& b) { return b.deleteRoom(QStringLiteral("r4")); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[] f3=R[]" },
        { "renameRoom",
            [](const Building& b) { return b.renameRoom(QStringLiteral("r2"), fixture::name("Store")); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=Store() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "moveRoom within a floor, 0 to 1", [](const Building& b) { return b.moveRoom(0, 0, 1, 0); },
            "f1=G[r2=B() r1=A(p1:L{a} p2:S{}) r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "moveRoom within a floor to the end", [](const Building& b) { return b.moveRoom(0, 0, 2, 0); },
            "f1=G[r2=B() r3=C(*v1:L{x}) r1=A(p1:L{a} p2:S{})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "moveRoom to another floor keeps the room whole",
            [](const Building& b) { return b.moveRoom(2, 0, 0, 1); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B()] f2=T[r3=C(*v1:L{x}) r4=D(p3:W{s})] f3=R[]" },
        { "moveRoom onto an empty floor", [](const Building& b) { return b.moveRoom(0, 1, 0, 2); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[] f3=R[r4=D(p3:W{s})]" },
        { "addDevicePosition with a new id",
            [](const Building& b) {
                return b.addDevicePosition(QStringLiteral("r2"), position("p9", { 5, 5 }, ids({ "m" })));
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B(p9:L{m}) r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addDevicePosition with a held id replaces it at the end",
            [](const Building& b) {
                return b.addDevicePosition(QStringLiteral("r1"), position("p1", { 7, 7 }, ids({ "b" })));
            },
            "f1=G[r1=A(p2:S{} p1:L{b}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addDevicesToRoom creates one virtual position",
            [](const Building& b) {
                // r1 has no virtual position yet, so one is made for both devices. Its id is
                // empty, hence nothing between star and colon in the text.
                return b.addDevicesToRoom(QStringLiteral("r1"), ids({ "m", "n" }));
            },
            "f1=G[r1=A(p1:L{a} p2:S{} *:L{m,n}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addDevicesToRoom twice uses that position again",
            [](const Building& b) {
                // The second call must find the position made by the first because it is virtual,
                // as it has no id. Otherwise the room would end up with two of them.
                return b.addDevicesToRoom(QStringLiteral("r2"), ids({ "m" }))
                    .addDevicesToRoom(QStringLiteral("r2"), ids({ "n" }));
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B(*:L{m,n}) r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addDevicesToRoom adds to the held virtual position",
            [](const Building& b) {
                // x is already held and keeps its place, so {x} becomes {x,y} although the call
                // names y first.
                return b.addDevicesToRoom(QStringLiteral("r3"), ids({ "y", "x" }));
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x,y})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addDevicesToPosition on a real position replaces its devices",
            [](const Building& b) { return b.addDevicesToPosition(QStringLiteral("p1"), ids({ "b" })); },
            "f1=G[r1=A(p2:S{} p1:L{b}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "addDevicesToPosition on a virtual position adds",
            [](const Building& b) { return b.addDevicesToPosition(QStringLiteral("v1"), ids({ "b" })); },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x,b})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "editDevicePosition to its own type keeps the devices",
            [](const Building& b) { return b.editDevicePosition(QStringLiteral("p1"), DeviceType::light); },
            "f1=G[r1=A(p2:S{} p1:L{a}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "editDevicePosition to another type empties it",
            [](const Building& b) {
                return b.editDevicePosition(QStringLiteral("p3"), DeviceType::basicSensor);
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:S{})] f3=R[]" },
        { "removeDevices keeps the emptied positions",
            [](const Building& b) {
                // The first call leaves device a in both p1 and the new virtual position. Removing
                // a clears it from both, and p1 stays with an empty set. s is not in r1, so p3 in
                // r4 keeps it.
                return b.addDevicesToRoom(QStringLiteral("r1"), ids({ "a", "z" }))
                    .removeDevices(QStringLiteral("r1"), ids({ "a", "s" }));
            },
            "f1=G[r1=A(p1:L{} p2:S{} *:L{z}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "removeDevicePosition",
            [](const Building& b) { return b.removeDevicePosition(QStringLiteral("p2")); },
            "f1=G[r1=A(p1:L{a}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
        { "removeDevicesFromPosition touches that position only",
            [](const Building& b) {
                // Puts a into p2 first, so that p1 holds it too; a removal from the whole room
                // would also empty p1.
                return b.addDevicesToPosition(QStringLiteral("p2"), ids({ "a" }))
                    .removeDevicesFromPosition(QStringLiteral("p2"), ids({ "a" }));
            },
            "f1=G[r1=A(p1:L{a} p2:S{}) r2=B() r3=C(*v1:L{x})] f2=T[r4=D(p3:W{s})] f3=R[]" },
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The full text form also has geometry, heights and type data, so it shows changes to the
        // source that the layout hides. Later cases start from the same depot and would suffer
        // from them.
        const QString before = depot.toString();
        // Without the catch an exception would leave the test body, and the cases after it would
        // not run. Here it is noted as a failure and the loop goes on.
        try {
            EXPECT_EQ(layout(c.edit(depot)), c.expected);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "threw: " << error.what();
        }
        EXPECT_EQ(depot.toString(), before);
    }
}

// A failed edit must throw this very type and leave its source as it was, so that a caller can go
// on with the building it has.
TEST(BuildingEditing, OperationsThatCannotFindTheirTargetFail)
{
    const Building depot = fixture::depot();
    // Several ids exist but name a node of another kind: f1 is no room and r1 is no position, so
    // an edit must search among the kind it needs. The depot has floors 0 to 2, which puts 3 out
    // of range. f2 holds one room, so room index 2 would leave a gap there. Within f1 the last
    // place is 2, since the moved room is taken out first.
    const struct
    {
        const char* name;
        Edit edit;
    } cases[] = {
        { "deleteRoom", [](const Building& b) { return b.deleteRoom(QStringLiteral("f1")); } },
        { "renameRoom",
            [](const Building& b) { return b.renameRoom(QStringLiteral("r9"), fixture::name("X")); } },
        { "addDevicePosition",
            [](const Building& b) {
                return b.addDevicePosition(QStringLiteral("p1"), position("q", { 1, 1 }));
            } },
        { "addDevicesToRoom",
            [](const Building& b) { return b.addDevicesToRoom(QStringLiteral("b1"), ids({ "a" })); } },
        { "addDevicesToPosition",
            [](const Building& b) { return b.addDevicesToPosition(QStringLiteral("r1"), ids({ "a" })); } },
        { "editDevicePosition",
            [](const Building& b) { return b.editDevicePosition(QStringLiteral("p9"), DeviceType::light); } },
        { "removeDevices",
            [](const Building& b) { return b.removeDevices(QStringLiteral("f2"), ids({ "s" })); } },
        { "removeDevicePosition",
            [](const Building& b) { return b.removeDevicePosition(QStringLiteral("r1")); } },
        { "removeDevicesFromPosition",
            [](const Building& b) { return b.removeDevicesFromPosition(QString(), ids({ "a" })); } },
        { "moveFloor beyond the end", [](const Building& b) { return b.moveFloor(0, 3); } },
        { "moveFloor from before the start", [](const Building& b) { return b.moveFloor(-1, 0); } },
        { "moveFloor on a building without floors",
            [](const Building& b) { return b.copyWith({ .floors = QList<Floor>() }).moveFloor(0, 0); } },
        { "moveRoom from a room index beyond its floor",
            [](const Building& b) { return b.moveRoom(3, 0, 0, 0); } },
        { "moveRoom into an index beyond the target",
            [](const Building& b) { return b.moveRoom(0, 0, 2, 1); } },
        { "moveRoom within a floor past its end", [](const Building& b) { return b.moveRoom(0, 0, 3, 0); } },
        { "moveRoom from an empty floor", [](const Building& b) { return b.moveRoom(0, 2, 0, 0); } },
        { "moveRoom to a floor index out of range",
            [](const Building& b) { return b.moveRoom(0, 0, 0, 3); } },
    };
    for (const auto& c : cases) {
        const QString before = depot.toString();
        EXPECT_THROW(c.edit(depot), std::out_of_range) << c.name;
        EXPECT_EQ(depot.toString(), before) << c.name;
    }
}

// Compares the copy with its source by place, since the copied rooms and positions have empty ids.
// Names, geometry, points, heights and type data are kept, while the devices are dropped.
TEST(BuildingEditing, DuplicateFloorLeavesTheSourceAndGivesNoRoomIdTwice)
{
    const Building depot = fixture::depot();
    const Building duplicated = depot.duplicateFloor(QStringLiteral("f1"), QStringLiteral("f9"));
    EXPECT_EQ(duplicated.floors().first(), depot.floors().first());
    const Floor copy = duplicated.floors().last();
    EXPECT_EQ(copy.id(), QStringLiteral("f9"));
    // Stops before the loop, which uses one index for both sides and would read past the end of a
    // shorter copy.
    ASSERT_EQ(copy.rooms().size(), 3);
    for (qsizetype i = 0; i < copy.rooms().size(); ++i) {
        const Room& source = depot.floors().first().rooms()[i];
        EXPECT_TRUE(copy.rooms()[i].id().isEmpty());
        EXPECT_EQ(copy.rooms()[i].name(), source.name());
        EXPECT_EQ(copy.rooms()[i].geometry(), source.geometry());
        ASSERT_EQ(copy.rooms()[i].devicePositions().size(), source.devicePositions().size());
        for (std::size_t p = 0; p < source.devicePositions().size(); ++p) {
            const DevicePosition& cloned = copy.rooms()[i].devicePositions().values()[p];
            const DevicePosition& original = source.devicePositions().values()[p];
            EXPECT_TRUE(cloned.id().isEmpty());
            EXPECT_FALSE(cloned.hasDevices());
            EXPECT_TRUE(foundation::samePoint(cloned.pos(), original.pos()));
            EXPECT_EQ(cloned.height(), original.height());
            EXPECT_EQ(cloned.info(), original.info());
        }
    }
}

// Editing puts a generic type info in place of the product data even when the type stays the same.
// The devices stay just for the same type, the height in both cases.
TEST(BuildingEditing, EditDevicePositionResetsTheProductData)
{
    // Id, maker, model and sizes are filled in, so that a value carried over makes the result
    // differ from the generic info.
    const DeviceTypeInfo product(DeviceType::light, QStringLiteral("7"), QStringLiteral("Acme"),
        QStringLiteral("X1"), QStringLiteral("t"), 0.1, 0.2, 0.3);
    const Room office = Room(QStringLiteral("r"), fixture::name("A"), RoomGeometry(),
        { DevicePosition(QStringLiteral("p"), { 1, 1 }, ids({ "a" }), 2.0, product) });
    for (const DeviceType type : { DeviceType::light, DeviceType::basicSwitch }) {
        const DevicePosition edited
            = office.editDevicePosition(QStringLiteral("p"), type).devicePositions().values().front();
        EXPECT_EQ(edited.info(), DeviceTypeInfo::generic(type));
        EXPECT_EQ(edited.hasDevices(), type == DeviceType::light);
        EXPECT_EQ(edited.height(), 2.0);
    }
}

TEST(BuildingEditing, DevicePositionDeviceIds)
{
    const DevicePosition real = position("p", { 1, 1 }, ids({ "a" }));
    const DevicePosition virtualOne = position("v", { -1, -1 }, ids({ "a" }));
    // A real position takes the given ids in place of its own, {a} to {b}; a virtual one adds
    // them, {a} to {a,b}.
    EXPECT_EQ(real.addDeviceIds(ids({ "b" })).deviceIds(), ids({ "b" }));
    EXPECT_EQ(virtualOne.addDeviceIds(ids({ "b" })).deviceIds(), ids({ "a", "b" }));
    // z is not held and is passed over: {a,b} less {a,z} leaves {b}.
    EXPECT_EQ(
        virtualOne.addDeviceIds(ids({ "b" })).removeDeviceIds(ids({ "a", "z" })).deviceIds(), ids({ "b" }));
}

} // namespace
