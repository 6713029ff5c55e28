#include "application/floor_plan/floor_plan_event.h"
#include "assignment_session_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::AutoplayUpdateIndex;
using domain::StructureType;
using test::runTask;
using test::light_management::assignmentsLine;
using test::light_management::deviceIds;
using test::light_management::failureOf;

// The page of line 1 as the installer finds it: lights C, B, A (tunable white, dimmable, on/off), the
// sensor S and the push-button P unplaced, with two lines on the controller.
class DeviceAssignmentsTest : public test::light_management::AssignmentSessionFixture
{
protected:
    void SetUp() override
    {
        AssignmentSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        assignments = watchedAssignments();
        ASSERT_EQ(failureOf(runTask(assignments->init(true, QStringLiteral("line1")))), "none");
        settle();
        log.take();
    }

    // Taps the position or room and waits until the line's reload that the write started has ended.
    QString tap(StructureType type, const char* id)
    {
        const QString failure = failureOf(runTask(assignments->onTapped(type, QString::fromUtf8(id))));
        settle();
        return failure;
    }

    void select(const char* id) { assignments->selectPhysicalDevice(unplaced(*assignments, id)); }

    QStringList assignmentLines() const { return log.linesStartingWith(QStringLiteral("assignments: ")); }

    std::shared_ptr<app::DeviceAssignmentsCubit> assignments;
};

TEST_F(DeviceAssignmentsTest, TheLineLoadsItsUnplacedDevicesInAutoplayOrder)
{
    EXPECT_EQ(assignmentsLine(assignments->state()),
        "lights lc lb la | sensors ss | switches pb | selected - | placed - | logical la lb lc lcw | auto "
        "off 0 | "
        "line1 | lines 2");
}

// Each tap writes the tapped position with the selected device's logical ids; the device leaves the lists
// within the write and autoplay selects the next one before the line's reload arrives. Every reload
// publishes: the line read again is a new interface value, whose details compare by identity.
TEST_F(DeviceAssignmentsTest, AutoplayPlacesEveryLightAndSensorOfTheLine)
{
    assignments->setAutoplay(true);
    for (const char* position : { "dp1", "dp2", "dp3", "dp4" })
        ASSERT_EQ(tap(StructureType::devicePosition, position), "none");
    assignments->setAutoplay(true);

    EXPECT_EQ(assignmentLines(),
        QStringList({
            "assignments: lights lc lb la | sensors ss | switches pb | selected lc | placed - | logical la "
            "lb lc lcw | auto on 0 | line1 | lines 2",
            "assignments: lights lb la | sensors ss | switches pb | selected lc | placed lc | logical la lb "
            "lc lcw | auto on 0 | line1 | lines 2",
            "assignments: lights lb la | sensors ss | switches pb | selected - | placed lc | logical la lb "
            "lc lcw | auto on 0 | line1 | lines 2",
            "assignments: lights lb la | sensors ss | switches pb | selected lb | placed lc | logical la lb "
            "lc lcw | auto on 0 | line1 | lines 2",
            "assignments: lights lb la | sensors ss | switches pb | selected lb | placed lc | logical la lb "
            "| auto on 0 | line1 | lines 2",
            "assignments: lights la | sensors ss | switches pb | selected lb | placed lc lb | logical la lb "
            "| auto on 0 | line1 | lines 2",
            "assignments: lights la | sensors ss | switches pb | selected - | placed lc lb | logical la lb | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights la | sensors ss | switches pb | selected la | placed lc lb | logical la lb "
            "| auto on 0 | line1 | lines 2",
            "assignments: lights la | sensors ss | switches pb | selected la | placed lb lc | logical la | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors ss | switches pb | selected la | placed lb lc la | logical la | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors ss | switches pb | selected - | placed lb lc la | logical la | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors ss | switches pb | selected ss | placed lb lc la | logical la | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors ss | switches pb | selected ss | placed la lb lc | logical - | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors - | switches pb | selected ss | placed la lb lc ss | logical - "
            "| auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors - | switches pb | selected - | placed la lb lc ss | logical - | "
            "auto on 0 | line1 | lines 2",
            "assignments: lights - | sensors - | switches pb | selected - | placed la lb lc ss | logical - | "
            "auto off 0 | line1 | lines 2",
            "assignments: lights - | sensors - | switches pb | selected - | placed la lb lc ss | logical - | "
            "auto off 0 | line1 | lines 2",
        }));
    EXPECT_EQ(placementsOnController(), QStringList({ "dp1: lc lcw", "dp2: lb", "dp3: la", "dp4: ss" }));
    EXPECT_EQ(writes().size(), 4);
}

// The cursor wraps at both ends of the list C, B, A, S; a tap on a device tile ends autoplay.
TEST_F(DeviceAssignmentsTest, AutoplayStepsWrapAroundTheLightsAndSensors)
{
    QStringList seen;
    const auto note = [&] {
        const auto& state = assignments->state();
        seen.append(QStringLiteral("%1 %2 %3")
                        .arg(deviceIds(state.selectedDevices))
                        .arg(state.autoplayIndex)
                        .arg(state.autoplayActive ? u"on" : u"off"));
    };
    assignments->updateAutoplayIndex(AutoplayUpdateIndex::next);
    note();
    assignments->setAutoplay(true);
    note();
    for (const AutoplayUpdateIndex step : { AutoplayUpdateIndex::next, AutoplayUpdateIndex::next,
             AutoplayUpdateIndex::next, AutoplayUpdateIndex::next, AutoplayUpdateIndex::prev,
             AutoplayUpdateIndex::zero, AutoplayUpdateIndex::prev }) {
        assignments->updateAutoplayIndex(step);
        note();
    }
    select("lb");
    note();

    EXPECT_EQ(seen,
        QStringList({ "- 0 off", "lc 0 on", "lb 1 on", "la 2 on", "ss 3 on", "lc 0 on", "ss 3 on", "lc 0 on",
            "ss 3 on", "ss lb 3 off" }));
}

// Selection toggles, several at once while the plan is off; turning the plan on keeps only the last one.
// Selecting a device clears the floor plans' selection first; deselecting leaves it.
TEST_F(DeviceAssignmentsTest, TheFloorPlanModeAllowsOneSelectedDevice)
{
    log.watchBus<app::SetSelectionFloorPlanEvent>(*bus);
    select("la");
    select("lb");
    select("ss");
    select("lb");
    select("lc");
    get<app::StructureNotifier>()->setFloorPlanMode(true);
    select("la");
    settle();

    QStringList seen;
    for (const QString& line : stateLines())
        seen.append(line.startsWith(u"bus") ? line : line.section(QStringLiteral(" | "), 3, 3));
    const QString cleared = QStringLiteral("bus: FloorPlanEvent.setSelection(ids: {})");
    EXPECT_EQ(seen,
        QStringList({ cleared, "selected la", cleared, "selected la lb", cleared, "selected la lb ss",
            "selected la ss", cleared, "selected la ss lc", "selected lc", cleared, "selected la" }));
}

// A room without a virtual position gets one at (-1, -1); the next assignment adds to it.
TEST_F(DeviceAssignmentsTest, DevicesPutIntoARoomShareItsVirtualPosition)
{
    select("la");
    ASSERT_EQ(tap(StructureType::room, "r2"), "none");
    select("lb");
    select("ss");
    ASSERT_EQ(tap(StructureType::room, "r2"), "none");

    EXPECT_EQ(placementsOnController(), QStringList({ "r2 virtual: la lb ss" }));
    EXPECT_EQ(assignmentsLine(assignments->state()).section(QStringLiteral(" | "), 0, 4),
        "lights lc | sensors - | switches pb | selected - | placed la lb ss");
}

// A long press at (1, 1) in the 4 m deep room at (6, 0) plans a sensor at (7, 3) of the floor.
TEST_F(DeviceAssignmentsTest, ANewPositionLiesInFloorCoordinates)
{
    ASSERT_EQ(failureOf(runTask(assignments->addDevicePosition(
                  QStringLiteral("r3"), QPointF(1, 1), domain::DeviceType::basicSensor))),
        "none");

    const auto room = get<domain::BuildingRepository>()->getRoomById(QStringLiteral("r3"));
    ASSERT_TRUE(room);
    QStringList positions;
    for (const domain::DevicePosition& position : room->devicePositions()) {
        positions.append(QStringLiteral("(%1, %2) %3 %4")
                             .arg(position.pos().x())
                             .arg(position.pos().y())
                             .arg(foundation::textOf(position.info().type()))
                             .arg(position.deviceIds().isEmpty() ? u"empty" : u"devices"));
    }
    EXPECT_EQ(
        positions, QStringList({ "(8, 2) DeviceType.light empty", "(7, 3) DeviceType.basicSensor empty" }));
}

TEST_F(DeviceAssignmentsTest, TheBroadcastSwitchesTheLinesBroadcastLight)
{
    ASSERT_TRUE(assignments->state().selectedDeviceInterface);
    ASSERT_EQ(failureOf(runTask(
                  assignments->triggerDaliBroadcast(*assignments->state().selectedDeviceInterface, false))),
        "none");

    EXPECT_EQ(writes(), QStringList({ R"(request: PUT rest/devices/lights/bc1/onoff {"on":false})" }));
}

// A failed write fails the tap; the lists show what the controller holds (the light placed when the write
// landed and only its answer was lost), the selection stays, and the next tap works and writes.
TEST_F(DeviceAssignmentsTest, AFailedWriteLeavesTheNextTapWorking)
{
    const QString roomPath = QStringLiteral("rest/devices/structures/b1/f1/r1");
    const struct
    {
        const char* name;
        std::function<void(test::SimulatedController&)> inject;
        bool landed;
    } cases[] = {
        { "500", [&](test::SimulatedController& c) { c.failFirst("PUT", roomPath, 500); }, false },
        { "dropped connection",
            [&](test::SimulatedController& c) { c.failFirst("PUT", roomPath, test::Fault::dropBody); },
            false },
        { "applied, answer lost",
            [&](test::SimulatedController& c) {
                c.failFirst("PUT", roomPath, test::Fault::appliedAnswerLost);
            },
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select("la");
        const QString before = assignmentsLine(assignments->state());
        c.inject(*controller);
        log.take();

        EXPECT_EQ(tap(StructureType::devicePosition, "dp1"), "DomainError.unknown");
        EXPECT_EQ(assignmentsLine(assignments->state()),
            c.landed
                ? "lights lc lb | sensors ss | switches pb | selected la | placed la | logical lb lc lcw | "
                  "auto off 0 | line1 | lines 2"
                : before);
        EXPECT_EQ(placementsOnController(), c.landed ? QStringList({ "dp1: la" }) : QStringList());

        ASSERT_EQ(tap(StructureType::devicePosition, "dp1"), "none");
        EXPECT_EQ(placementsOnController(), QStringList({ "dp1: la" }));
        ASSERT_EQ(failureOf(runTask(get<domain::BuildingRepository>()->handleUpdate(QStringLiteral("dp1"),
                      [](const domain::Building& building) {
                          return building.removeDevicesFromPosition(
                              QStringLiteral("dp1"), { QStringLiteral("la") });
                      }))),
            "none");
        settle();
    }
}

// A stale plan never overwrites a placement, and a second tap while the first is written is ignored.
TEST_F(DeviceAssignmentsTest, OccupiedPositionsAndTapsDuringAWriteWriteNothing)
{
    select("la");
    auto first = assignments->onTapped(StructureType::devicePosition, QStringLiteral("dp1"));
    EXPECT_EQ(failureOf(runTask(assignments->onTapped(StructureType::devicePosition, QStringLiteral("dp2")))),
        "none");
    ASSERT_EQ(failureOf(runTask(std::move(first))), "none");
    settle();
    EXPECT_EQ(placementsOnController(), QStringList({ "dp1: la" }));

    select("lb");
    log.take();
    EXPECT_EQ(tap(StructureType::devicePosition, "dp1"), "DomainError.wrongConfiguration");
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(deviceIds(assignments->state().selectedDevices), "lb");
    EXPECT_EQ(placementsOnController(), QStringList({ "dp1: la" }));
}

// The line is read again only when a publication of the buildings places or frees devices: a rename of
// the building leaves the lists as they are, a placement by another page takes the light off them.
TEST_F(DeviceAssignmentsTest, OnlyAChangedPlacementReadsTheLineAgain)
{
    const struct
    {
        const char* name;
        std::function<domain::Building(const domain::Building&)> change;
        QStringList published;
    } cases[] = {
        { "rename",
            [](const domain::Building& building) {
                return building.copyWith({ .name = domain::Name::withoutValidation(QStringLiteral("Hall")) });
            },
            {} },
        { "placement",
            [](const domain::Building& building) {
                return building.addDevicesToPosition(QStringLiteral("dp1"), { QStringLiteral("la") });
            },
            { "assignments: lights lc lb | sensors ss | switches pb | selected - | placed la | logical la lb "
              "lc "
              "lcw | auto off 0 | line1 | lines 2",
                "assignments: lights lc lb | sensors ss | switches pb | selected - | placed la | logical lb "
                "lc "
                "lcw | auto off 0 | line1 | lines 2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.take();

        ASSERT_EQ(failureOf(runTask(
                      get<domain::BuildingRepository>()->handleUpdate(QStringLiteral("dp1"), c.change))),
            "none");
        settle();

        EXPECT_EQ(assignmentLines(), c.published);
    }
}

// Only the latest of overlapping line loads publishes its lists.
// An opening for a line tells that it reads the line (the page shows neither a line nor a "no line" tile
// meanwhile) until the line is read, also when there is no such line.
TEST_F(DeviceAssignmentsTest, AnOpeningTellsItReadsTheLineUntilTheReadEnds)
{
    const struct
    {
        const char* line;
        bool found;
    } rows[] = { { "line1", true }, { "nowhere", false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const auto opened = get<app::DeviceAssignmentsCubit>();

        auto opening = opened->init(true, QString::fromUtf8(row.line));

        EXPECT_TRUE(opened->state().readingLine);
        EXPECT_FALSE(opened->state().selectedDeviceInterface);
        const QString failure = failureOf(runTask(std::move(opening)));
        settle();
        if (row.found) {
            EXPECT_EQ(failure, "none");
        }
        EXPECT_FALSE(opened->state().readingLine);
        EXPECT_EQ(opened->state().selectedDeviceInterface.has_value(), row.found);
    }
}

TEST_F(DeviceAssignmentsTest, ASupersededLineLoadPublishesNothing)
{
    auto earlier = assignments->selectDeviceInterface(QStringLiteral("line2"));
    ASSERT_EQ(failureOf(runTask(assignments->selectDeviceInterface(QStringLiteral("line1")))), "none");
    ASSERT_EQ(failureOf(runTask(std::move(earlier))), "none");
    settle();

    for (const QString& line : assignmentLines())
        EXPECT_FALSE(line.contains(u"line2")) << line;
    EXPECT_TRUE(assignmentsLine(assignments->state()).contains(u"| line1 |"));
}

} // namespace
