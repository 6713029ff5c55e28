#include "domain/light_management/group/group_repository.h"
#include "structure_session_fixture.h"
#include "support/controller/large_installation.h"
#include "support/run_task.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// 3 floors of 40 rooms with 10 positions each, 100 groups and 50 scenes.
test::LargeInstallationSize benchmarkSize()
{
    test::LargeInstallationSize size;
    size.daliLines = 8;
    size.lights = 800;
    size.groups = 100;
    size.scenes = 50;
    size.sensorsAndPushButtons = 64;
    size.floors = 3;
    size.roomsPerFloor = 40;
    size.devicePositions = 1200;
    return size;
}

class StructureFilterBenchmark : public test::light_management::StructureSessionFixture
{
protected:
    StructureFilterBenchmark()
        : StructureSessionFixture(true)
    {
    }

    void installInstallation() override { test::installLargeInstallation(*controller, benchmarkSize()); }
};

double msSince(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Prints how long selecting a floor takes and how long one filter run takes after the buildings are
// published again; not a timed test, it checks that both ended with the expected rooms.
TEST_F(StructureFilterBenchmark, SelectingAFloorAndRunningAfterAPublication)
{
    const auto filter = watchedFilter();
    ASSERT_TRUE(waitUntil([&filter] { return filter->state().filterActive; }, std::chrono::seconds(30)));
    settle();
    const auto buildings = get<domain::BuildingRepository>();
    const domain::Floor second = buildings->state().begin()->floors().at(1);

    QElapsedTimer clock;
    clock.start();
    const auto selected = test::runTask(filter->selectStructure(second.id()), std::chrono::seconds(30));
    const double selectMs = msSince(clock);
    ASSERT_TRUE(selected.finished && !selected.threw());
    EXPECT_EQ(filter->state().rooms->size(), 40U);

    // A renamed room of the selected floor, so that the run publishes.
    const domain::Building renamed = buildings->state().begin()->renameRoom(
        second.rooms().constFirst().id(), domain::Name::withoutValidation(u"Renamed"_qs));
    const qsizetype published = filterLines().size();
    clock.restart();
    buildings->setState({ renamed });
    ASSERT_TRUE(
        waitUntil([this, published] { return filterLines().size() > published; }, std::chrono::seconds(30)));
    const double runMs = msSince(clock);

    std::cout << "structure filter over " << buildings->state().begin()->floors().size() << " floors, "
              << get<domain::GroupRepository>()->state().size() << " groups: selecting a floor took "
              << selectMs << " ms, a run after a building publication " << runMs << " ms" << std::endl;
}

} // namespace
