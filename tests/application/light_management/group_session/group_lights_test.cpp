#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_group_lights_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "group_session_fixture.h"
#include "support/light_management/state_lines.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;
using test::light_management::lightLists;

class GroupLightsTest : public test::light_management::GroupSessionFixture
{
protected:
    void SetUp() override
    {
        GroupSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        unassigned = get<app::GetUnassignedLightsCubit>();
        openGroup = get<app::GetGroupLightsCubit>();
        moves = get<app::GroupLightsManagementCubit>();
        log.watch(QStringLiteral("unassigned"), *unassigned, lightLists);
        log.watch(QStringLiteral("open group"), *openGroup, lightLists);
        log.watch(QStringLiteral("moves"), *moves, test::light_management::updateSummary<domain::Group>);
        loadGroups();
        runTask(unassigned->loadUnassignedLights());
        settle();
    }

    domain::Group::Devices devices(std::initializer_list<const char*> ids)
    {
        foundation::OrderedSet<QString> wanted;
        for (const char* id : ids)
            wanted.insert(QString::fromLatin1(id));
        return get<domain::LogicalDeviceRepository>()->getDevices(wanted);
    }

    std::shared_ptr<app::GetUnassignedLightsCubit> unassigned;
    std::shared_ptr<app::GetGroupLightsCubit> openGroup;
    std::shared_ptr<app::GroupLightsManagementCubit> moves;
};

TEST_F(GroupLightsTest, UnassignedLightsMovedIntoAGroupLeaveTheUnassignedList)
{
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("unassigned: ")).constLast(),
        QStringLiteral("unassigned: [v1] [l6,l7] [] [] count 3/3"));
    log.take();

    runTask(moves->moveLightsToGroup(std::nullopt, held("g4"), devices({ "l6", "l7" })));
    settle();

    // The lights join in one batch; the group's automatic controls, made by the first look-up, are stopped.
    EXPECT_EQ(writes(),
        QStringList(
            { R"(request: POST rest {"messages":[{"action":"POST","url":"rest/devices/lights/groups/g4","body":"{\"deviceUrl\":\"/rest/devices/lights/l6\"}","contentType":"text/json; charset=\"utf-8\""},{"action":"POST","url":"rest/devices/lights/groups/g4","body":"{\"deviceUrl\":\"/rest/devices/lights/l7\"}","contentType":"text/json; charset=\"utf-8\""}]})",
                R"(request: PUT rest/devices/taskmodules/n9 {"active":false})",
                R"(request: PUT rest/devices/taskmodules/n11 {"active":false})" }));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("moves: ")),
        QStringList({ "moves: UpdateInProgress<Group> g4", "moves: MoveLightsToGroupFinished g4" }));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("unassigned: ")),
        QStringList({ "unassigned: GetLightsState.loading()", "unassigned: [v1] [] [] [] count 1/1" }));
}

// The lights had joined when a later step of the move failed: the unassigned list follows what the
// controller holds, not only what the move finished.
TEST_F(GroupLightsTest, AMoveThatFailsAfterTheLightsJoinedStillReloadsTheUnassignedList)
{
    log.take();
    controller->failFirst("PUT", QStringLiteral("rest/devices/taskmodules/n9"), 500);

    runTask(moves->moveLightsToGroup(std::nullopt, held("g4"), devices({ "l6", "l7" })));
    settle();

    ASSERT_TRUE(log.linesStartingWith(QStringLiteral("moves: "))
                    .constLast()
                    .startsWith(QStringLiteral("moves: UpdateFailure")))
        << log.linesStartingWith(QStringLiteral("moves: ")).join(u'\n').toStdString();
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("unassigned: ")),
        QStringList({ "unassigned: GetLightsState.loading()", "unassigned: [v1] [] [] [] count 1/1" }));
}

TEST_F(GroupLightsTest, AMoveBetweenTwoGroupsLeavesTheUnassignedListAlone)
{
    log.take();

    runTask(moves->moveLightsToGroup(held("g1"), held("g3"), devices({ "l1" })));
    settle();

    // Out of the group that held the light first, then into the target.
    EXPECT_EQ(writes(),
        QStringList(
            { R"(request: POST rest {"messages":[{"action":"DELETE","url":"rest/devices/lights/groups/g1","parameters":["deviceId=l1"],"contentType":"text/json; charset=\"utf-8\""}]})",
                R"(request: POST rest {"messages":[{"action":"POST","url":"rest/devices/lights/groups/g3","body":"{\"deviceUrl\":\"/rest/devices/lights/l1\"}","contentType":"text/json; charset=\"utf-8\""}]})",
                R"(request: PUT rest/devices/taskmodules/n5 {"active":false})",
                R"(request: PUT rest/devices/taskmodules/n7 {"active":false})" }));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("moves: ")),
        QStringList({ "moves: UpdateInProgress<Group> g3,g1", "moves: MoveLightsToGroupFinished g3,g1" }));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("unassigned: ")), QStringList());
}

TEST_F(GroupLightsTest, AColourChangeOfTheOpenGroupReloadsItsLights)
{
    runTask(openGroup->loadGroupLights(QStringLiteral("g1")));
    settle();
    log.take();

    runTask(get<app::GroupManagementCubit>()->changeGroupColor(held("g1"), 4));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("open group: ")),
        QStringList({ "open group: GetLightsState.loading()", "open group: [] [l1] [] [l3] count 1/2" }));
}

// Each device of the position is looked up in turn; the groups found are gathered without repeats.
TEST_F(GroupLightsTest, GroupsOfADevicePosition)
{
    const struct
    {
        const char* position;
        QStringList groups;
    } cases[] = {
        { "dp1", { "g1" } },
        { "dp2", { "g1", "g2" } },
        { "dp5", { "g2" } },
        { "dp9", {} },
    };
    ASSERT_FALSE(test::runTask(get<domain::BuildingRepository>()->reload()).threw());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.position);
        const auto found
            = test::valueOf(groups->getGroupsOfDevicePosition(QString::fromLatin1(row.position)));
        QStringList ids;
        for (const domain::Group& group : found)
            ids.append(group.id());
        EXPECT_EQ(ids, row.groups);
    }
}

} // namespace
