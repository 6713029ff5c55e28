/*
 * Drives three ways of changing what hangs in a room: a sheet that removes selected devices, a
 * call that changes a position's type, and a sheet that follows one position. Each test starts
 * from the same placements in room r1, runs the operations as tasks and calls settle() where
 * follow-up loads must end before it looks. Results are checked on several sides: the states that
 * the watched cubits publish to the log, the buildings as the repository holds them, and the
 * placements or writes that reached the simulated controller.
 */
#include "application/light_management/device_assignment_sheet/device_assignment_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/edit_device_position.h"
#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_cubit.h"
#include "assignment_session_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;
using test::light_management::assignmentsLine;
using test::light_management::deviceIds;
using test::light_management::failureOf;

// A luminaire with the ids lc and lcw shows as lc alone. The selected field keeps the order of
// selection, so it can read "lc lb" while the lights read "lb lc".
QString removeLine(const app::RemoveFromRoomState& state)
{
    // The multi-argument arg() fills every placeholder in one pass, so a percent sign inside an id
    // would not be taken for a placeholder.
    return QStringLiteral("lights %1 | sensors %2 | switches %3 | selected %4 | removed %5")
        .arg(deviceIds(state.lights), deviceIds(state.sensors), deviceIds(state.switches),
            deviceIds(state.selectedDevices), deviceIds(state.removedDevices));
}

// Gives for example "dp1: lc on lc, lcw on lc | carriers lc": two logical devices on one
// luminaire, which is listed once as carrier.
QString assignmentSheetLine(const app::DeviceAssignmentSheetState& state)
{
    QStringList devices;
    for (const domain::LogicalDeviceValue& device : state.devices) {
        const auto carrier = state.physicalDeviceMap.value(device->id());
        // A carrier is named by its first logical id, so it must have at least one; a logical
        // device without a carrier prints "on none".
        devices.append(device->id() + QStringLiteral(" on ")
            + (carrier ? (*carrier)->logicalDeviceIds().values().front() : QStringLiteral("none")));
    }
    return state.devicePositionId + QStringLiteral(": ")
        + (devices.isEmpty() ? QStringLiteral("-") : devices.join(QStringLiteral(", ")))
        + QStringLiteral(" | carriers ") + deviceIds(state.physicalDevices());
}

// Workshop r1 holds C (both ids) on dp1, B on dp2, S on dp4 and P on dp5; A is unplaced.
class RoomAndPositionEditsTest : public test::light_management::AssignmentSessionFixture
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the placements are in the shape
    // by then. Position dp3 is left out and therefore starts empty.
    RoomAndPositionEditsTest()
    {
        shape.placements
            = { { "dp1", { "lc", "lcw" } }, { "dp2", { "lb" } }, { "dp4", { "ss" } }, { "dp5", { "pb" } } };
    }

    std::shared_ptr<app::RemoveFromRoomCubit> watchedRemoval()
    {
        auto room = get<domain::BuildingRepository>()->getRoomById(QStringLiteral("r1"));
        EXPECT_TRUE(room);
        auto removal = registry.getWith<app::RemoveFromRoomCubit>(*room);
        log.watch(QStringLiteral("remove"), *removal, removeLine);
        settle();
        return removal;
    }

    // Watching starts before settle(), so the log also gets the empty state that precedes the
    // load. Several sheets share the label "sheet"; the position id at the start of each line
    // tells them apart.
    std::shared_ptr<app::DeviceAssignmentSheetCubit> watchedSheet(const char* positionId)
    {
        auto sheet = registry.getWith<app::DeviceAssignmentSheetCubit>(QString::fromUtf8(positionId));
        log.watch(QStringLiteral("sheet"), *sheet, assignmentSheetLine);
        settle();
        return sheet;
    }

    // Selects the listed devices of the removal sheet by their first logical id.
    static void select(app::RemoveFromRoomCubit& removal, std::initializer_list<const char*> ids)
    {
        // A copy: each selection replaces the holder's state.
        const app::RemoveFromRoomState state = removal.state();
        // Ids form the outer loop, so devices are selected in the order the caller lists them,
        // whatever list they are in. An id that matches no device is passed over silently.
        for (const char* id : ids) {
            for (const auto* devices : { &state.lights, &state.sensors, &state.switches }) {
                for (const domain::PhysicalDeviceValue& device : *devices) {
                    // Any id of the device matches: "lcw" finds the same luminaire as "lc". Naming
                    // both would pass that luminaire on twice.
                    if (device->logicalDeviceIds().contains(QString::fromUtf8(id)))
                        removal.selectPhysicalDevice(device);
                }
            }
        }
    }

    // Reads the repository, not the controller, and includes empty positions. A line reads "dp2
    // DeviceType.light Panel 600: lb"; for an empty position it ends in a colon and a space, which
    // expected texts must keep.
    QStringList positionsOfWorkshop()
    {
        QStringList positions;
        const auto room = registry.get<domain::BuildingRepository>()->getRoomById(QStringLiteral("r1"));
        for (const domain::DevicePosition& position : room->devicePositions()) {
            QStringList ids(position.deviceIds().values().begin(), position.deviceIds().values().end());
            positions.append(position.id() + QStringLiteral(" ") + foundation::textOf(position.info().type())
                + QStringLiteral(" ") + position.info().model() + QStringLiteral(": ") + ids.join(u' '));
        }
        // Makes the result independent of the order within the room. The sort is by text, so a
        // "dp10" would come before "dp2".
        positions.sort();
        return positions;
    }
};

// Every device of the room leaves it; the positions stay, empty, and the devices are unplaced again. The
// device records are cached after the login's reads, so the room's loads end within the step that starts
// them: the reload of the emptied room is in place before the removal publishes.
TEST_F(RoomAndPositionEditsTest, RemovingEveryDeviceOfARoomKeepsItsPositions)
{
    // The assignments page opens while the room is still full, so the last check of this test
    // shows that it follows a removal made elsewhere.
    auto assignments = watchedAssignments();
    ASSERT_EQ(failureOf(runTask(assignments->init(true, QStringLiteral("line1")))), "none");
    auto removal = watchedRemoval();
    select(*removal, { "lc", "lb", "ss", "pb" });

    ASSERT_EQ(failureOf(runTask(removal->removeDevices())), "none");
    settle();

    // After the load and four selections, the emptied lists arrive while the selection still
    // stands; only the last state clears it and reports the same four devices as removed.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("remove: ")),
        QStringList({ "remove: lights lb lc | sensors ss | switches pb | selected - | removed -",
            "remove: lights lb lc | sensors ss | switches pb | selected lc | removed -",
            "remove: lights lb lc | sensors ss | switches pb | selected lc lb | removed -",
            "remove: lights lb lc | sensors ss | switches pb | selected lc lb ss | removed -",
            "remove: lights lb lc | sensors ss | switches pb | selected lc lb ss pb | removed -",
            "remove: lights - | sensors - | switches - | selected lc lb ss pb | removed -",
            "remove: lights - | sensors - | switches - | selected - | removed lc lb ss pb" }));
    // This list names only positions that hold devices, so it is empty here although the five
    // positions still exist, as the next check shows.
    EXPECT_EQ(placementsOnController(), QStringList());
    EXPECT_EQ(positionsOfWorkshop(),
        QStringList({ "dp1 DeviceType.light Panel 600: ", "dp2 DeviceType.light Panel 600: ",
            "dp3 DeviceType.light Panel 600: ", "dp4 DeviceType.basicSensor Multi-sensor: ",
            "dp5 DeviceType.basicSwitch Push-button coupler: " }));
    // Sections 0 to 4 are the first five fields; the logical ids, autoplay and line fields are cut
    // off.
    EXPECT_EQ(assignmentsLine(assignments->state()).section(QStringLiteral(" | "), 0, 4),
        "lights lc lb la | sensors ss | switches pb | selected - | placed -");
}

// Both logical ids of the tunable-white luminaire leave its position; the other placements stay.
TEST_F(RoomAndPositionEditsTest, RemovingOneLuminaireTakesAllItsIds)
{
    auto removal = watchedRemoval();
    select(*removal, { "lc" });

    ASSERT_EQ(failureOf(runTask(removal->removeDevices())), "none");
    settle();

    // Had only lc been taken off, "dp1: lcw" would still be listed.
    EXPECT_EQ(placementsOnController(), QStringList({ "dp2: lb", "dp4: ss", "dp5: pb" }));
    EXPECT_EQ(removeLine(removal->state()), "lights lb | sensors ss | switches pb | selected - | removed lc");
}

// A failed removal fails to the caller and keeps the selection.
TEST_F(RoomAndPositionEditsTest, AFailedRemovalKeepsTheSelection)
{
    auto removal = watchedRemoval();
    select(*removal, { "lb" });
    // The removal is written as a PUT on the room's path, so the fault must be in place there
    // before the task runs.
    controller->failFirst("PUT", QStringLiteral("rest/devices/structures/b1/f1/r1"), 500);

    EXPECT_EQ(failureOf(runTask(removal->removeDevices())), "DomainError.unknown");
    settle();

    EXPECT_EQ(
        removeLine(removal->state()), "lights lb lc | sensors ss | switches pb | selected lb | removed -");
    // Checking the controller too tells a rejected write from one that was applied and only
    // reported as failed.
    EXPECT_EQ(placementsOnController(), QStringList({ "dp1: lc lcw", "dp2: lb", "dp4: ss", "dp5: pb" }));
}

// The same type resets the position's product data and keeps its devices; another type empties it; an
// id no building holds writes nothing.
TEST_F(RoomAndPositionEditsTest, EditingAPositionsTypeKeepsDevicesOnlyForTheSameType)
{
    // The rows run in one session and build on each other's edits. For dp4 the change from sensor
    // to switch drops ss. The id r1 does exist, but as a room, and is treated like the unknown
    // dp9: no write and no failure.
    const struct
    {
        const char* position;
        domain::DeviceType type;
        const char* expected;
        int writes;
    } cases[] = {
        { "dp2", domain::DeviceType::light, "dp2 DeviceType.light generic: lb", 1 },
        { "dp4", domain::DeviceType::basicSwitch, "dp4 DeviceType.basicSwitch generic: ", 1 },
        { "dp9", domain::DeviceType::light, "", 0 },
        { "r1", domain::DeviceType::light, "", 0 },
    };
    const auto edit = get<app::EditDevicePosition>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // Drops the requests logged so far, so the count below covers this row alone.
        log.take();
        const QStringList before = positionsOfWorkshop();

        ASSERT_EQ(failureOf(runTask(edit->call(QString::fromUtf8(c.position), c.type))), "none");

        EXPECT_EQ(writes().filter(QStringLiteral("PUT rest/devices/structures")).size(), c.writes);
        QStringList changed = positionsOfWorkshop();
        // Leaves only lines that are new or differ: after the first row dp1, dp3, dp4 and dp5
        // cancel out and the dp2 line remains. There is no settle() before this, so the repository
        // must hold the edit once the task ends.
        changed.removeIf([&before](const QString& line) { return before.contains(line); });
        EXPECT_EQ(changed, c.writes ? QStringList({ c.expected }) : QStringList());
    }
}

// The sheet pairs each logical device of its position with its carrier and follows the position.
TEST_F(RoomAndPositionEditsTest, TheAssignmentSheetFollowsItsPosition)
{
    auto onLuminaire = watchedSheet("dp1");
    auto onEmpty = watchedSheet("dp3");
    EXPECT_EQ(assignmentSheetLine(onLuminaire->state()), "dp1: lc on lc, lcw on lc | carriers lc");
    EXPECT_EQ(assignmentSheetLine(onEmpty->state()), "dp3: - | carriers -");

    // The light is placed through the assignments page, so the open sheet of dp3 has to pick up a
    // change it did not make itself.
    auto assignments = watchedAssignments();
    ASSERT_EQ(failureOf(runTask(assignments->init(true, QStringLiteral("line1")))), "none");
    assignments->selectPhysicalDevice(unplaced(*assignments, "la"));
    ASSERT_EQ(failureOf(runTask(
                  assignments->onTapped(domain::StructureType::devicePosition, QStringLiteral("dp3")))),
        "none");
    settle();
    EXPECT_EQ(assignmentSheetLine(onEmpty->state()), "dp3: la on la | carriers la");

    // Held by value, because the deletion replaces the state this device is read from. Deleting
    // the one carrier takes both lc and lcw off dp1.
    const domain::PhysicalDeviceValue luminaire = onLuminaire->state().physicalDevices().values().front();
    ASSERT_EQ(failureOf(runTask(onLuminaire->deleteDeviceFromDevicePosition(luminaire))), "none");
    settle();
    EXPECT_EQ(assignmentSheetLine(onLuminaire->state()), "dp1: - | carriers -");
    EXPECT_EQ(placementsOnController(), QStringList({ "dp2: lb", "dp3: la", "dp4: ss", "dp5: pb" }));

    ASSERT_EQ(failureOf(runTask(onEmpty->deleteDevicePosition())), "none");
    settle();
    // Deleting the position also frees la on the controller, yet the sheet keeps its last content;
    // that the position is gone shows only in getDevicePosition().
    EXPECT_EQ(assignmentSheetLine(onEmpty->state()), "dp3: la on la | carriers la");
    EXPECT_FALSE(onEmpty->getDevicePosition());
    EXPECT_EQ(placementsOnController(), QStringList({ "dp2: lb", "dp4: ss", "dp5: pb" }));
    // Both sheets write to this log in time order. The last line is dp1 being emptied: the later
    // deletion of dp3 publishes no state.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("sheet: ")),
        QStringList({ "sheet: dp1: - | carriers -", "sheet: dp1: lc on lc, lcw on lc | carriers lc",
            "sheet: dp3: - | carriers -", "sheet: dp3: la on la | carriers la",
            "sheet: dp1: - | carriers -" }));
}

} // namespace
