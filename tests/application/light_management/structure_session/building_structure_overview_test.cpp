/*
 * Drives the building structure overview cubit against a simulated controller and checks two
 * traces of each edit: the states the cubit publishes and the write requests that leave for the
 * controller. The fixture takes the cubit from the session, has the shared log write a line for
 * its states and empties that log, so a test sees only what it caused. run() awaits an edit, lets
 * the session settle and turns a thrown domain error into a value, after which overviewLines() and
 * writes() read the log. The log collects until it is taken, so a test with several edits takes it
 * before each one.
 */
#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "structure_session_fixture.h"
#include "support/light_management/state_lines.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;

// The buildings as the overview shows them, with " | adding" while a create runs.
QString overviewLine(const app::BuildingStructureOverviewState& state)
{
    // The suffix is what tells a create's first state from the one before it, as the buildings are
    // the same in both.
    return test::light_management::buildingsLine(state.buildings)
        + (state.addingNewEntity ? QStringLiteral(" | adding") : QString());
}

// Returns nullopt when the task ended without an exception. An exception of another type than
// DomainErrorException is not caught here and fails the test.
std::optional<domain::DomainError> failureOf(const test::TaskOutcome<void>& outcome)
{
    try {
        outcome.rethrow();
    } catch (const domain::DomainErrorException& error) {
        return error.error();
    }
    return std::nullopt;
}

class BuildingStructureOverviewTest : public test::light_management::StructureSessionFixture
{
protected:
    BuildingStructureOverviewTest()
        : StructureSessionFixture(false)
    {
    }

    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so
        // HasFatalFailure() has to be asked before the session is used below.
        StructureSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        overview = get<app::BuildingStructureOverviewCubit>();
        // The name given here becomes the prefix "overview: " that overviewLines() searches for;
        // the two must agree.
        log.watch(QStringLiteral("overview"), *overview, overviewLine);
        // Lets the first reads finish and then discards their lines, so that the exact comparisons
        // in the tests start from an empty log.
        settle();
        log.take();
    }

    // Runs the edit to its end and waits until the log is quiet; the edit's failure, if any.
    std::optional<domain::DomainError> run(QCoro::Task<> edit)
    {
        // A QCoro task can only be moved, so callers hand over ownership and cannot await the edit
        // a second time. The limit of 30 seconds turns a hanging edit into a failed expectation;
        // EXPECT is used because ASSERT needs a function returning void.
        const auto outcome = runTask(std::move(edit), std::chrono::seconds(30));
        EXPECT_TRUE(outcome.finished);
        // Settling comes before the failure is returned, so the log is complete for failed edits
        // as well as for successful ones.
        settle();
        return failureOf(outcome);
    }

    // The writes since the log was last taken, without their bodies.
    QStringList writes() const
    {
        QStringList writes;
        for (const QString& line : log.linesStartingWith(QStringLiteral("request: "))) {
            // Reads are left out, so an edit may read without changing the expected lists.
            // Sections 0 to 2 are the prefix, the method and the path: "request: PUT
            // rest/devices/structures/b1/f2 ..." becomes "request: PUT
            // rest/devices/structures/b1/f2".
            if (!line.startsWith(u"request: GET"))
                writes.append(line.section(u' ', 0, 2));
        }
        return writes;
    }
    // The generated ids of the writes named: "<annex>", "<floor>" (its first floor) and "<copy>" (a floor
    // duplicated in the head office).
    QStringList withNamedIds(QStringList lines)
    {
        // Looks the ids up in the buildings as they are after the edit and keeps them in the
        // fixture's fields. A later call can then still name an id whose building is gone: after
        // "delete building" the loop no longer finds the annex, and annexId from an earlier row is
        // used.
        for (const domain::Building& building : get<domain::BuildingRepository>()->state()) {
            // Takes every building but b1 for the annex, so the tests calling this may have one
            // further building at most.
            if (building.id() != u"b1") {
                annexId = building.id();
                if (!building.floors().isEmpty())
                    annexFloorId = building.floors().constFirst().id();
            }
            for (const domain::Floor& floor : building.floors()) {
                // The installation's own floors have two-character ids, f1 and f2, so a longer id
                // in b1 belongs to the duplicate.
                if (building.id() == u"b1" && floor.id().size() > 2)
                    copyId = floor.id();
            }
        }
        // The floor id is replaced before the building id, so it is still whole should it contain
        // the building's. The guards matter because QString::replace() with an empty search text
        // inserts the replacement around every character.
        for (QString& line : lines) {
            if (!annexFloorId.isEmpty())
                line.replace(annexFloorId, QStringLiteral("<floor>"));
            if (!annexId.isEmpty())
                line.replace(annexId, QStringLiteral("<annex>"));
            if (!copyId.isEmpty())
                line.replace(copyId, QStringLiteral("<copy>"));
        }
        return lines;
    }
    static QStringList prefixed(const QString& prefix, const QStringList& lines)
    {
        QStringList result;
        for (const QString& line : lines)
            result.append(prefix + line);
        return result;
    }
    QString firstFloorOf(const char* buildingName)
    {
        // The building must have a floor, since constFirst() may not be called on an empty list.
        // The temporary byte array behind constData() lives until the end of the full expression,
        // which covers the call of stored().
        return stored(idOf(buildingName).toLatin1().constData()).floors().constFirst().id();
    }
    QStringList overviewLines() const { return log.linesStartingWith(QStringLiteral("overview: ")); }
    // The result is dereferenced unchecked, so the name must be stored at the moment of the call:
    // the annex answers to "Annex" before its rename and to "Wing" afterwards.
    QString idOf(const char* buildingName)
    {
        return get<domain::BuildingRepository>()
            ->getByName(domain::Name::withoutValidation(QString::fromLatin1(buildingName)))
            ->id();
    }
    // Returns a copy of the stored building; like idOf(), it requires that the building exists.
    domain::Building stored(const char* id)
    {
        return *get<domain::BuildingRepository>()->getById(QString::fromLatin1(id));
    }

    std::shared_ptr<app::BuildingStructureOverviewCubit> overview;
    // These three ids stay empty until withNamedIds() first meets the entity, and keep their value
    // after it is deleted.
    QString annexId;
    QString annexFloorId;
    QString copyId;
};

// Each edit writes only what it changed and the overview shows the buildings as the controller stores them
// afterwards; a create shows `addingNewEntity` until then.
TEST_F(BuildingStructureOverviewTest, EditsReachTheControllerAndTheOverview)
{
    // The rows build on each other: each starts from the buildings the previous one left, so a row
    // cannot be moved, removed or run alone without changing the expectations after it. The blanks
    // around " Annex " do not appear in the expected name, and the rename to "Wing" moves the
    // building from before "Head office" to behind it.
    const struct
    {
        const char* name;
        // A function and not a started task, because ids are looked up when the row runs:
        // idOf("Annex") has nothing to find while the table is being built.
        std::function<QCoro::Task<>()> edit;
        // A create expects two states, the old buildings with the mark and then the new ones
        // without it; the other edits expect one.
        QStringList lines;
        // The order counts. For the moved room the request to the new floor f2 comes first and the
        // DELETE on the old floor f1 last. moveRoom(b1, 1, 1, 0, 0) takes room 1 of floor 1, the
        // meeting room on the ground floor, to place 0 of floor 0.
        QStringList writes;
    } cases[] = {
        { "create building", [this] { return overview->createBuilding(QStringLiteral(" Annex ")); },
            { "Head office: Ground floor (Office, Meeting room); First floor (Corridor) | adding",
                "Annex:  / Head office: Ground floor (Office, Meeting room); First floor (Corridor)" },
            { "POST rest/devices/structures/" } },
        { "create floor",
            [this] { return overview->createFloor(QStringLiteral("Second floor"), idOf("Annex")); },
            { "Annex:  / Head office: Ground floor (Office, Meeting room); First floor (Corridor) | adding",
                "Annex: Second floor () / Head office: Ground floor (Office, Meeting room); First floor "
                "(Corridor)" },
            { "POST rest/devices/structures/<annex>" } },
        { "create room",
            [this] { return overview->createRoom(QStringLiteral("Lab"), firstFloorOf("Annex")); },
            { "Annex: Second floor () / Head office: Ground floor (Office, Meeting room); First floor "
              "(Corridor) | adding",
                "Annex: Second floor (Lab) / Head office: Ground floor (Office, Meeting room); First floor "
                "(Corridor)" },
            { "POST rest/devices/structures/<annex>/<floor>" } },
        { "rename building",
            [this] { return overview->renameBuilding(idOf("Annex"), QStringLiteral("Wing")); },
            { "Head office: Ground floor (Office, Meeting room); First floor (Corridor) / Wing: Second floor "
              "(Lab)" },
            { "PUT rest/devices/structures/<annex>" } },
        { "rename floor",
            [this] { return overview->renameFloor(QStringLiteral("f2"), QStringLiteral("Top floor")); },
            { "Head office: Ground floor (Office, Meeting room); Top floor (Corridor) / Wing: Second floor "
              "(Lab)" },
            { "POST rest/devices/types/", "PUT rest/devices/structures/b1/f2" } },
        { "rename room",
            [this] { return overview->renameRoom(QStringLiteral("r3"), QStringLiteral("Hall")); },
            { "Head office: Ground floor (Office, Meeting room); Top floor (Hall) / Wing: Second floor "
              "(Lab)" },
            { "PUT rest/devices/structures/b1/f2/r3" } },
        { "move floor", [this] { return overview->moveFloor(QStringLiteral("b1"), 0, 1); },
            { "Head office: Top floor (Hall); Ground floor (Office, Meeting room) / Wing: Second floor "
              "(Lab)" },
            { "PUT rest/devices/structures/b1/f2", "PUT rest/devices/structures/b1/f1" } },
        { "move room to another floor",
            [this] { return overview->moveRoom(QStringLiteral("b1"), 1, 1, 0, 0); },
            { "Head office: Top floor (Meeting room, Hall); Ground floor (Office) / Wing: Second floor "
              "(Lab)" },
            { "POST rest/devices/structures/b1/f2", "PUT rest/devices/structures/b1/f2/r3",
                "DELETE rest/devices/structures/b1/f1/r2" } },
        { "duplicate floor", [this] { return overview->duplicateFloor(QStringLiteral("f2")); },
            { "Head office: Top floor (Meeting room, Hall); Ground floor (Office); Top floor (Meeting room, "
              "Hall) / Wing: Second floor (Lab)" },
            { "POST rest/devices/structures/b1" } },
        { "delete room", [this] { return overview->deleteRoom(QStringLiteral("r1")); },
            { "Head office: Top floor (Meeting room, Hall); Ground floor (); Top floor (Meeting room, Hall) "
              "/ Wing: Second floor (Lab)" },
            { "DELETE rest/devices/structures/b1/f1/r1" } },
        { "delete floor", [this] { return overview->deleteFloor(QStringLiteral("f1")); },
            { "Head office: Top floor (Meeting room, Hall); Top floor (Meeting room, Hall) / Wing: Second "
              "floor (Lab)" },
            { "PUT rest/devices/structures/b1/<copy>", "DELETE rest/devices/structures/b1/f1" } },
        { "delete building", [this] { return overview->deleteBuilding(idOf("Wing")); },
            { "Head office: Top floor (Meeting room, Hall); Top floor (Meeting room, Hall)" },
            { "DELETE rest/devices/structures/<annex>" } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's lines, which would otherwise count as this row's states and
        // writes.
        log.take();
        EXPECT_EQ(run(row.edit()), std::nullopt);
        EXPECT_EQ(overviewLines(), prefixed(QStringLiteral("overview: "), row.lines));
        // Has to run in every row, even where no generated id is expected, because it also records
        // new ids for the rows to come.
        EXPECT_EQ(withNamedIds(writes()), prefixed(QStringLiteral("request: "), row.writes));
    }
    // The copy keeps the rooms and their positions, without devices.
    const domain::Floor copy = stored("b1").floors().constLast();
    for (const domain::Room& room : copy.rooms()) {
        for (const domain::DevicePosition& position : room.devicePositions())
            EXPECT_TRUE(position.deviceIds().isEmpty()) << room.name().text().toStdString();
    }
    // Keeps the loop above from passing on rooms that lost their positions: the copy's last room,
    // the hall, must still have its one position.
    EXPECT_EQ(copy.rooms().constLast().devicePositions().size(), 1U);
}

// Deleting the selected room drops the structure filter's selection.
TEST_F(BuildingStructureOverviewTest, DeletingTheSelectedRoomDropsTheFilter)
{
    const auto filter = watchedFilter();
    settle();
    // Fatal, because without a selection the deletion below would have nothing to drop.
    ASSERT_FALSE(runTask(filter->selectStructure(QStringLiteral("r3"))).threw());
    settle();
    // Removes the line of the selection itself, so the single filter line expected at the end
    // stems from the deletion.
    log.take();

    EXPECT_EQ(run(overview->deleteRoom(QStringLiteral("r3"))), std::nullopt);

    EXPECT_EQ(filterLines(), QStringList({ "filter: none | lists" }));
}

// A refused create takes `addingNewEntity` back and leaves the buildings; a rename whose answer is lost
// fails and shows what the controller holds; a name the editor does not store and indices outside the
// lists fail before any write.
TEST_F(BuildingStructureOverviewTest, FailedEditsLeaveWhatTheControllerHolds)
{
    // Taken before the fault is set, as both expected states are built from it: the create must
    // end in exactly the text it began with.
    const QString before = overviewLine(overview->state());
    controller->failFirst("POST", QStringLiteral("rest/devices/structures/"), 500);
    EXPECT_EQ(run(overview->createBuilding(QStringLiteral("Annex"))), domain::DomainError::unknown);
    EXPECT_EQ(overviewLines(), QStringList({ "overview: " + before + " | adding", "overview: " + before }));

    // Both faults surface as the same error, so the failure alone does not tell whether the new
    // name was stored.
    const struct
    {
        const char* name;
        test::Fault fault;
    } lost[] = {
        { "Hall", test::Fault::dropBody },
        { "Atrium", test::Fault::appliedAnswerLost },
    };
    for (const auto& row : lost) {
        SCOPED_TRACE(row.name);
        log.take();
        controller->failFirst("PUT", QStringLiteral("rest/devices/structures/b1/f2/r3"), row.fault);
        const auto failure = run(overview->renameRoom(QStringLiteral("r3"), QString::fromLatin1(row.name)));
        EXPECT_EQ(failure, domain::DomainError::unknown);
        // The published buildings are kept, then read afresh from the controller. Had the failed
        // rename left an outdated state, the reload would change it and the comparison would fail;
        // no name is expected, so the check holds whether or not the rename was applied.
        const auto published = get<domain::BuildingRepository>()->state();
        reloadBuildings();
        EXPECT_EQ(get<domain::BuildingRepository>()->state(), published);
    }

    // Forty units is the longest name accepted: one more is refused in the table below, and this
    // one is stored at the end of the test.
    const QString longest(40, u'x');
    // The indices are the first ones outside the lists: b1 has floors 0 and 1, and its ground
    // floor rooms 0 and 1, so 2 is refused for each. An unknown building id is different: the edit
    // ends without an error and does nothing.
    const struct
    {
        const char* name;
        std::function<QCoro::Task<>()> edit;
        std::optional<domain::DomainError> failure;
    } refused[] = {
        { "41 units", [this, longest] { return overview->createRoom(longest + u'x', QStringLiteral("f1")); },
            domain::DomainError::nameValidation },
        { "blank", [this] { return overview->renameFloor(QStringLiteral("f1"), QStringLiteral("   ")); },
            domain::DomainError::nameValidation },
        { "floor index", [this] { return overview->moveFloor(QStringLiteral("b1"), 2, 0); },
            domain::DomainError::wrongConfiguration },
        { "room index", [this] { return overview->moveRoom(QStringLiteral("b1"), 2, 0, 0, 1); },
            domain::DomainError::wrongConfiguration },
        { "target floor", [this] { return overview->moveRoom(QStringLiteral("b1"), 0, 0, 0, 2); },
            domain::DomainError::wrongConfiguration },
        { "unknown building", [this] { return overview->moveFloor(QStringLiteral("b9"), 0, 1); },
            std::nullopt },
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        log.take();
        EXPECT_EQ(run(row.edit()), row.failure);
        // Only writes are ruled out here; a refused edit may still read.
        EXPECT_EQ(writes(), QStringList());
        EXPECT_EQ(overviewLines(), QStringList());
    }
    log.take();
    EXPECT_EQ(run(overview->renameRoom(QStringLiteral("r3"), longest)), std::nullopt);
    EXPECT_EQ(writes(), QStringList({ "request: PUT rest/devices/structures/b1/f2/r3" }));
}

// Two renames of rooms of one building started together: each applies to the building as stored when its
// turn comes, so both names are stored.
TEST_F(BuildingStructureOverviewTest, RenamesStartedTogetherBothLand)
{
    // QCoro tasks start running when they are created, so the second rename is under way before
    // the first is awaited.
    auto first = overview->renameRoom(QStringLiteral("r1"), QStringLiteral("Studio"));
    auto second = overview->renameRoom(QStringLiteral("r2"), QStringLiteral("Board room"));
    EXPECT_EQ(run(std::move(first)), std::nullopt);
    EXPECT_EQ(run(std::move(second)), std::nullopt);

    QStringList names;
    // Used only to read: the callback changes nothing and gathers names over all the rooms it is
    // handed, which shows what the controller stores and not just what the session believes.
    editRoomsOnController([&names](const std::string&, test::ResourceStore::Json& rooms) {
        for (const auto& room : rooms)
            names.append(QString::fromStdString(
                room["id"].get<std::string>() + " " + room["name"].get<std::string>()));
    });
    // Makes the comparison independent of the order in which the rooms are visited; the leading
    // ids decide the sorting.
    names.sort();
    EXPECT_EQ(names, QStringList({ "r1 Studio", "r2 Board room", "r3 Corridor" }));
    // Only the final state is fixed, as the states in between depend on how the two renames
    // interleave.
    EXPECT_EQ(overviewLines().constLast(),
        QStringLiteral("overview: Head office: Ground floor (Studio, Board room); First floor (Corridor)"));
}

// The naming dialogs refuse every building's name for a building and the current name otherwise; rooms
// without groups answer the empty set. A room's groups and the map of them are the relations' own, not a
// copy: a large installation's rooms hold thousands of groups, and each overview made its own map of them.
TEST_F(BuildingStructureOverviewTest, AnswersNamesGroupsAndTheControllerKind)
{
    using Kind = app::StructureEntityType;
    EXPECT_EQ(overview->getExistingNames(Kind::building), foundation::OrderedSet<QString>({ "Head office" }));
    EXPECT_EQ(overview->getExistingNames(Kind::room, QStringLiteral("Office")),
        foundation::OrderedSet<QString>({ "Office" }));
    EXPECT_TRUE(overview->getExistingNames(Kind::floor).isEmpty());
    EXPECT_EQ(overview->state().getGroups(QStringLiteral("r3")).size(), 1U);
    // Compares addresses, not contents: an equal copy would fail.
    EXPECT_EQ(&overview->state().getGroups(QStringLiteral("r3")),
        &get<domain::StructureGroupRelations>()->getGroups(QStringLiteral("r3")));
    // Dereferencing first compares the maps themselves, so the two handles may be different
    // objects as long as they lead to one map.
    EXPECT_EQ(&*overview->state().roomGroupMap, &*get<domain::StructureGroupRelations>()->groupsByRoomId());
    EXPECT_TRUE(overview->state().getGroups(QStringLiteral("nowhere")).isEmpty());
    EXPECT_FALSE(overview->isApex());
    EXPECT_EQ(toText(Kind::floor), QStringLiteral("StructureEntityType.floor"));
}

} // namespace
