#include "assignment_session_fixture.h"
#include "support/run_task.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using test::light_management::failureOf;

// Line 1 with 200 devices (196 lights, of them one luminaire with two lights, a sensor and a push-button)
// and a floor of 50 rooms.
class DeviceAssignmentBenchmark : public test::light_management::AssignmentSessionFixture
{
protected:
    DeviceAssignmentBenchmark()
    {
        shape.extraLights = 195;
        shape.extraRooms = 47;
    }
};

double msSince(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Prints how long a tap takes until the placed light has left the lists and until the line's reload has
// arrived; not a timed test, it checks that both happened.
TEST_F(DeviceAssignmentBenchmark, ATapUntilTheLightLeavesTheListsAndTheLineIsReloaded)
{
    const auto assignments = get<app::DeviceAssignmentsCubit>();
    ASSERT_EQ(
        failureOf(test::runTask(assignments->init(true, QStringLiteral("line1")), std::chrono::seconds(30))),
        "none");
    settle();
    ASSERT_EQ(assignments->state().devices().size(), 200U);
    const domain::PhysicalDeviceValue light = unplaced(*assignments, "x100");
    assignments->selectPhysicalDevice(light);

    QElapsedTimer clock;
    double leftMs = -1;
    double reloadedMs = -1;
    const foundation::StreamSubscription states
        = assignments->stream().listen([&](const app::DeviceAssignmentsState& state) {
              if (leftMs < 0 && !state.lights.contains(light))
                  leftMs = msSince(clock);
              const bool logicalGone = std::ranges::none_of(state.logicalLights,
                  [](const domain::LogicalDeviceValue& device) { return device->id() == u"x100"; });
              if (reloadedMs < 0 && logicalGone)
                  reloadedMs = msSince(clock);
          });
    const auto rooms = get<domain::BuildingRepository>()->getRoomsOf();
    clock.start();
    const auto tapped
        = test::runTask(assignments->onTapped(domain::StructureType::devicePosition, QStringLiteral("dpx47")),
            std::chrono::seconds(30));
    ASSERT_EQ(failureOf(tapped), "none");
    ASSERT_TRUE(waitUntil([&reloadedMs] { return reloadedMs >= 0; }, std::chrono::seconds(30)));

    EXPECT_EQ(placementsOnController(), QStringList({ "dpx47: x100" }));
    std::cout << "device assignment of a line with " << assignments->state().devices().size() + 1
              << " devices in " << rooms.size() << " rooms: the placed light left the lists after " << leftMs
              << " ms, the line's reload arrived after " << reloadedMs << " ms" << std::endl;
}

} // namespace
