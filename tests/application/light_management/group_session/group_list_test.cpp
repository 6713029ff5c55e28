#include "application/light_management/group_management/group_management_cubit.h"
#include "group_session_fixture.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::Fault;
using test::runTask;

class GroupListTest : public test::light_management::GroupSessionFixture
{
protected:
    void SetUp() override
    {
        GroupSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        management = get<app::GroupManagementCubit>();
        log.watch(
            QStringLiteral("management"), *management, test::light_management::updateSummary<domain::Group>);
    }

    QStringList groupLines() const { return log.linesStartingWith(QStringLiteral("groups: ")); }
    QStringList managementLines() const { return log.linesStartingWith(QStringLiteral("management: ")); }

    std::shared_ptr<app::GroupManagementCubit> management;
};

// The names come first, then the groups: equal names by id, names differing in case and numbers in natural
// order. A later load reads the groups again without the names, and its equal list is not published again.
TEST_F(GroupListTest, LoadsNamesThenGroupsAndLaterOnlyTheGroups)
{
    nameOnController({ { "g1", "kitchen 10" }, { "g2", "Hall" }, { "g3", "Kitchen 2" }, { "g4", "Hall" } });

    loadGroups();
    loadGroups();

    EXPECT_EQ(groupLines(),
        QStringList({ "groups: initial", "groups: loadingNames", "groups: Hall, Hall, Kitchen 2, kitchen 10",
            "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1" }));
}

TEST_F(GroupListTest, ARenameWritesTheNameAloneAndTheListSortsTheGroupAnew)
{
    loadGroups();
    log.take();

    runTask(management->renameGroup(held("g1"), QStringLiteral("Lobby")));
    settle();

    EXPECT_EQ(writes(), QStringList({ R"(request: PUT rest/devices/lights/groups/g1 {"name":"Lobby"})" }));
    EXPECT_EQ(managementLines(),
        QStringList({ "management: UpdateInProgress<Group> g1", "management: RenameGroupFinished g1" }));
    EXPECT_EQ(groupLines(),
        QStringList({ "groups: Corridor g3, Meeting room g2, Office g1 busy, Storage g4",
            "groups: Corridor g3, Lobby g1, Meeting room g2, Storage g4" }));
}

TEST_F(GroupListTest, AnInvalidNameFailsWithoutAWrite)
{
    loadGroups();
    log.take();

    runTask(management->renameGroup(held("g1"), QStringLiteral("   ")));
    settle();

    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(managementLines(),
        QStringList({ "management: UpdateInProgress<Group> g1",
            "management: UpdateFailure<Group> DomainError.nameValidation" }));
    EXPECT_EQ(groupLines().constLast(),
        QStringLiteral("groups: Corridor g3, Meeting room g2, Office g1, Storage g4"));
}

// The second deletion fails: the first group stays deleted, the third is never asked for, and the list
// shows what the controller holds, with no row left busy.
TEST_F(GroupListTest, AFailedDeletionStopsThereAndTheListReloads)
{
    loadGroups();
    controller->failFirst("DELETE", QStringLiteral("rest/devices/lights/groups/g2"), 500);
    log.take();

    runTask(management->deleteGroups({ held("g1"), held("g2"), held("g3") }));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("request: DELETE rest/devices/lights/groups")),
        QStringList({ "request: DELETE rest/devices/lights/groups/g1",
            "request: DELETE rest/devices/lights/groups/g2" }));
    EXPECT_EQ(managementLines(),
        QStringList({ "management: UpdateInProgress<Group> g1,g2,g3",
            "management: UpdateFailure<Group> DomainError.technicalError" }));
    EXPECT_EQ(groupLines(),
        QStringList({ "groups: Corridor g3 busy, Meeting room g2 busy, Office g1 busy, Storage g4",
            "groups: Corridor g3, Meeting room g2, Storage g4" }));
}

// A rename whose answer is lost fails, and the holder takes new commands; whether the rename took effect
// there or not, the list then shows the name the controller holds.
TEST_F(GroupListTest, ARenameWithoutAnAnswerFailsAndTheListShowsTheControllersName)
{
    const struct
    {
        const char* name;
        Fault fault;
        const char* failure;
        const char* onController;
        const char* list;
    } cases[] = {
        { "answer cut off", Fault::dropBody, "management: UpdateFailure<Group> DomainError.unknown", "Office",
            "groups: Corridor g3, Meeting room g2, Office g1, Storage g4" },
        { "never answered", Fault::neverAnswer, "management: UpdateFailure<Group> DomainError.technicalError",
            "Office", "groups: Corridor g3, Meeting room g2, Office g1, Storage g4" },
        { "applied, answer lost", Fault::appliedAnswerLost,
            "management: UpdateFailure<Group> DomainError.technicalError", "Lobby",
            "groups: Corridor g3, Lobby g1, Meeting room g2, Storage g4" },
    };
    loadGroups();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        controller->failFirst("PUT", QStringLiteral("rest/devices/lights/groups/g1"), row.fault);
        log.take();

        runTask(management->renameGroup(held("g1"), QStringLiteral("Lobby")), std::chrono::seconds(30));
        settle(std::chrono::milliseconds(300));

        EXPECT_EQ(managementLines().value(1), QString::fromLatin1(row.failure));
        EXPECT_FALSE(management->isCurrentlyBusy());
        EXPECT_EQ(nameOnController("g1"), QString::fromLatin1(row.onController));
        EXPECT_EQ(groupLines().constLast(), QString::fromLatin1(row.list));
    }
}

} // namespace
