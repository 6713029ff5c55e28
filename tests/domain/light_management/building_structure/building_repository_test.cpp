/*
 * Checks that a building repository answers look-ups by id from the set of buildings it last
 * published, and how it applies edits. handleUpdate takes the id of a node, finds the building
 * around it, runs the edit and passes a changed building to applyChangedAttributes. The in-memory
 * subclass adds it to the held set there, which informs the listeners. The last test leaves the
 * repository aside and checks the ids, numbers and names that the building factory gives to new
 * nodes.
 */
#include "structure_fixture.h"

#include "domain/light_management/building_structure/building_factory/building_factory.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>

using namespace domain;

namespace {

// Stores what it is given, and counts the writes.
class MemoryBuildingRepository : public BuildingRepository
{
public:
    // Rises in applyChangedAttributes alone, so create, deleteById and a direct add() in a test do
    // not count as writes.
    int writes = 0;

    QCoro::Task<> reload() override { co_return; }
    // The building is taken by value because a coroutine keeps its own copy of such a parameter,
    // whereas a reference could outlive its object once the coroutine is suspended.
    QCoro::Task<Building> create(Building building) override
    {
        add(building);
        co_return building;
    }
    QCoro::Task<> deleteById(QString id) override
    {
        remove(id);
        co_return;
    }
    // The state before the change is not needed here. add() replaces the held building of the same
    // id, so listeners are told while the update is still running.
    QCoro::Task<Building> applyChangedAttributes(Building, Building updated) override
    {
        ++writes;
        add(updated);
        co_return updated;
    }

    using BuildingRepository::setIndexedState;
};

Building annex()
{
    return fixture::building("b2",
        { fixture::floor("g1", "G", { fixture::room("s1", "S", { fixture::position("q1", { 4, 4 }) }) }) })
        .copyWith({ .name = fixture::name("Annex") });
}

// The test framework makes a new object of this class for each test, so writes starts at 0 and
// edits do not carry over. The depot stands before the annex, which fixes the tree order expected
// below.
class BuildingRepositoryTest : public ::testing::Test
{
protected:
    BuildingRepositoryTest() { repository.setState({ fixture::depot(), annex() }); }

    MemoryBuildingRepository repository;
};

// Gives a missing node a text of its own, which keeps it apart from a node with an empty id.
template <typename T> QString idOf(const std::optional<T>& node)
{
    return node ? node->id() : QStringLiteral("none");
}

TEST_F(BuildingRepositoryTest, EnclosingNodeOfAnId)
{
    // A row gives, for one id, the node of each kind at or above it. r3 lies in floor f1 of b1, so
    // these three are found, but no position, because that kind lies below a room. The last column
    // holds the node itself, whatever its kind.
    const struct
    {
        const char* id;
        const char* building;
        const char* floor;
        const char* room;
        const char* position;
        const char* any;
    } cases[] = {
        { "b1", "b1", "none", "none", "none", "b1" },
        { "f2", "b1", "f2", "none", "none", "f2" },
        { "r3", "b1", "f1", "r3", "none", "r3" },
        { "v1", "b1", "f1", "r3", "v1", "v1" },
        { "q1", "b2", "g1", "s1", "q1", "q1" },
        { "unknown", "none", "none", "none", "none", "none" },
        { "", "none", "none", "none", "none", "none" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(idOf(repository.getById(id)), QString::fromUtf8(c.building));
        EXPECT_EQ(idOf(repository.getFloorById(id)), QString::fromUtf8(c.floor));
        EXPECT_EQ(idOf(repository.getRoomById(id)), QString::fromUtf8(c.room));
        EXPECT_EQ(idOf(repository.getDevicePositionById(id)), QString::fromUtf8(c.position));
        const std::optional<StructureNode> node = repository.getStructure<StructureNode>(id);
        EXPECT_EQ(
            node ? std::visit([](const auto& held) { return held.id(); }, *node) : QStringLiteral("none"),
            QString::fromUtf8(c.any));
    }
    EXPECT_EQ(repository.getRoomById(QStringLiteral("r3"))->devicePositions().size(), 1u);
}

// Look-ups answer from the set as published, also to a watcher while it is told of the new set.
TEST_F(BuildingRepositoryTest, LookUpsFollowEachPublishedSet)
{
    QStringList seenByWatcher;
    // The false keeps the watcher from being called for the set already held: after one change its
    // list has a single entry.
    const foundation::DisposeHandler watching = repository.addListener(
        [this, &seenByWatcher](const foundation::OrderedSet<Building>&) {
            // Looks up from inside the notification, so the index must already be that of the new
            // set when the listeners are called.
            seenByWatcher.append(idOf(repository.getRoomById(QStringLiteral("s9"))));
        },
        false);
    const auto addRoom = [](const Building& b) {
        return b.addRooms(
            QStringLiteral("g1"), { fixture::room("s9", "T", { fixture::position("q9", { 1, 2 }) }) });
    };
    test::runTask(repository.handleUpdate(QStringLiteral("q1"), addRoom)).rethrow();
    EXPECT_EQ(seenByWatcher, QStringList({ "s9" }));
    EXPECT_EQ(idOf(repository.getFloorById(QStringLiteral("q9"))), QStringLiteral("g1"));
    EXPECT_EQ(repository.getDevicePositionById(QStringLiteral("q9"))->pos(), QPointF(1, 2));

    repository.remove(QStringLiteral("b2"));
    EXPECT_EQ(idOf(repository.getRoomById(QStringLiteral("s9"))), QStringLiteral("none"));
    EXPECT_EQ(seenByWatcher, QStringList({ "s9", "none" }));
    // Ends the watching before the next setState, which would otherwise call a listener that
    // writes to a list local to this test.
    watching();

    // A node below one of the same id is not found by it: the search stops at the outer node.
    repository.setState({ fixture::building("b3",
        { fixture::floor("x", "G", { fixture::room("x", "A", { fixture::position("p7", { 1, 1 }) }) }) }) });
    // Floor x holds a room x. The search for x ends at the floor, so no room is found, yet p7
    // further down still leads to that floor.
    EXPECT_EQ(idOf(repository.getRoomById(QStringLiteral("x"))), QStringLiteral("none"));
    EXPECT_EQ(idOf(repository.getFloorById(QStringLiteral("p7"))), QStringLiteral("x"));
}

// An index made beforehand is taken only for the set it was made of: look-ups answer from the published set
// also when the index handed in was made of another one.
TEST_F(BuildingRepositoryTest, APublishedSetIsLookedUpInItsOwnIndex)
{
    const foundation::OrderedSet<Building> published { annex() };
    const struct
    {
        const char* name;
        foundation::OrderedSet<Building> indexed;
    } cases[] = {
        { "index of the published set", published },
        { "index of another set", { fixture::depot() } },
        { "index of the set before", repository.state() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a set without the annex, so that the result of the case before
        // cannot satisfy the checks.
        repository.setState({ fixture::depot() });

        repository.setIndexedState(published, std::make_shared<const BuildingIndex>(c.indexed));

        // An index of the depot alone would not know q1 and would still find r3. The index of the
        // set before knows both buildings, so there it is r3 that gives a wrongly used index away.
        EXPECT_EQ(idOf(repository.getById(QStringLiteral("q1"))), QStringLiteral("b2"));
        EXPECT_EQ(idOf(repository.getRoomById(QStringLiteral("r3"))), QStringLiteral("none"));
    }
}

QStringList placedOf(const BuildingRepository& repository)
{
    const auto& ids = repository.placedDeviceIds();
    return QStringList(ids.begin(), ids.end());
}

// The placed device ids are those of the set as published, also to a watcher while it is told of it.
TEST_F(BuildingRepositoryTest, PlacedDeviceIdsFollowEachPublishedSet)
{
    EXPECT_EQ(placedOf(repository), QStringList({ "a", "x", "s" }));
    QList<QStringList> seenByWatcher;
    const foundation::DisposeHandler watching = repository.addListener(
        [this, &seenByWatcher](
            const foundation::OrderedSet<Building>&) { seenByWatcher.append(placedOf(repository)); },
        false);
    const auto place = [](const Building& b) {
        return b.addDevicesToPosition(QStringLiteral("q1"), { QStringLiteral("m"), QStringLiteral("n") });
    };
    test::runTask(repository.handleUpdate(QStringLiteral("q1"), place)).rethrow();
    repository.remove(QStringLiteral("b1"));
    // The argument is built before the call, when just the annex is held, so this index belongs to
    // another set than the one published. The watcher must still see a, x and s, the devices of
    // the depot.
    repository.setIndexedState(
        { fixture::depot() }, std::make_shared<const BuildingIndex>(repository.state()));
    watching();

    EXPECT_EQ(
        seenByWatcher, QList<QStringList>({ { "a", "x", "s", "m", "n" }, { "m", "n" }, { "a", "x", "s" } }));
}

// An id that names nodes in several places: each kind is taken from the first place, in tree order, that has
// a node of that kind at or above it.
TEST_F(BuildingRepositoryTest, AnIdOfSeveralNodesAnswersEachKindFromItsFirstPlace)
{
    // d names a floor in b5, a room in b6 and a position in b7. The place in b5 gives the building
    // and the floor but has no room, so the room comes from b6. The position is first found in b7;
    // r7 above it is not taken as the room, since b6 comes earlier.
    repository.setState({
        fixture::building("b5", { fixture::floor("d", "G", { fixture::room("r5", "A", {}) }) }),
        fixture::building("b6", { fixture::floor("g6", "H", { fixture::room("d", "B", {}) }) }),
        fixture::building("b7",
            { fixture::floor(
                "g7", "I", { fixture::room("r7", "C", { fixture::position("d", { 2, 2 }) }) }) }),
    });
    const QString id = QStringLiteral("d");
    EXPECT_EQ(idOf(repository.getById(id)), QStringLiteral("b5"));
    EXPECT_EQ(idOf(repository.getFloorById(id)), QStringLiteral("d"));
    EXPECT_EQ(idOf(repository.getRoomById(id)), QStringLiteral("d"));
    EXPECT_EQ(repository.getRoomById(id)->name().text(), QStringLiteral("B"));
    EXPECT_EQ(repository.getDevicePositionById(id)->pos(), QPointF(2, 2));
    EXPECT_EQ(idOf(repository.getFloorById(QStringLiteral("r7"))), QStringLiteral("g7"));
}

// No id at all means the whole set, while an empty string is an id that names nothing and gives
// nothing. The search goes downwards from the node and includes it: r2 gives itself, but p1 gives
// no room.
TEST_F(BuildingRepositoryTest, RoomsAndPositionsOfANode)
{
    const auto roomIds = [this](std::optional<QString> id) {
        QStringList ids;
        for (const Room& room : repository.getRoomsOf(id))
            ids.append(room.id());
        return ids.join(u' ');
    };
    EXPECT_EQ(roomIds(std::nullopt), "r1 r2 r3 r4 s1");
    EXPECT_EQ(roomIds(QStringLiteral("b1")), "r1 r2 r3 r4");
    EXPECT_EQ(roomIds(QStringLiteral("f1")), "r1 r2 r3");
    EXPECT_EQ(roomIds(QStringLiteral("f3")), "");
    EXPECT_EQ(roomIds(QStringLiteral("r2")), "r2");
    EXPECT_EQ(roomIds(QStringLiteral("p1")), "");
    EXPECT_EQ(roomIds(QStringLiteral("")), "");
    EXPECT_EQ(roomIds(QStringLiteral("unknown")), "");

    QStringList positionIds;
    for (const DevicePosition& position : repository.getDevicePositionsOf())
        positionIds.append(position.id());
    EXPECT_EQ(positionIds, (QStringList { "p1", "p2", "v1", "p3", "q1" }));
    EXPECT_EQ(repository.getDevicePositionsOf(QStringLiteral("r1")).size(), 2u);
    EXPECT_EQ(repository.getDevicePositionsOf(QStringLiteral("p3")).size(), 1u);
}

TEST_F(BuildingRepositoryTest, FirstBuildingOfAName)
{
    repository.add(annex().copyWith({ .id = QStringLiteral("b3") }));
    EXPECT_EQ(idOf(repository.getByName(fixture::name("Annex"))), QStringLiteral("b2"));
    EXPECT_EQ(idOf(repository.getByName(fixture::name(" Depot "))), QStringLiteral("b1"));
    EXPECT_EQ(idOf(repository.getByName(fixture::name("annex"))), QStringLiteral("none"));
}

TEST_F(BuildingRepositoryTest, HandleUpdateWithTheIdOfANodeChangesItsBuilding)
{
    const auto rename
        = [](const Building& b) { return b.renameRoom(QStringLiteral("r2"), fixture::name("Store")); };
    test::runTask(repository.handleUpdate(QStringLiteral("r2"), rename)).rethrow();
    EXPECT_EQ(repository.writes, 1);
    EXPECT_EQ(repository.getRoomById(QStringLiteral("r2"))->name().text(), QStringLiteral("Store"));
    // The changed building moved to the end of the set.
    EXPECT_EQ(repository.state().values().back().id(), QStringLiteral("b1"));

    // A change that leaves the building equal writes nothing.
    const auto noChange = [](const Building& b) { return b.deleteFloor(QStringLiteral("unknown")); };
    // Deleting an unknown floor returns an equal building, so the count stays at the 1 from the
    // rename.
    test::runTask(repository.handleUpdate(QStringLiteral("p1"), noChange)).rethrow();
    EXPECT_EQ(repository.writes, 1);
}

TEST_F(BuildingRepositoryTest, AFailingEditWritesNothingAndKeepsTheBuilding)
{
    const Building stored = *repository.getById(QStringLiteral("b1"));
    const auto deleteUnknown = [](const Building& b) { return b.deleteRoom(QStringLiteral("r9")); };
    // The outcome holds the exception until rethrow() is called, so the checks after it still run
    // and can look at the repository.
    const auto outcome = test::runTask(repository.handleUpdate(QStringLiteral("f1"), deleteUnknown));
    EXPECT_THROW(outcome.rethrow(), std::out_of_range);
    EXPECT_EQ(repository.writes, 0);
    EXPECT_EQ(*repository.getById(QStringLiteral("b1")), stored);
}

TEST(BuildingFactory, NewNodesHaveFreshIdsAndTrimmedNames)
{
    int counter = 0;
    // Puts the running count in front of a fixed text, so the ids begin with 1e5d7c2a, 2e5d7c2a
    // and so on and show which call made them. counter is captured by reference and must outlive
    // the service.
    const auto uuids = std::make_shared<const foundation::UuidService>(
        [&counter] { return QStringLiteral("%1e5d7c2a-3b4f-11ef-9a1b-0242ac120002").arg(++counter); });
    const BuildingFactory factory(uuids);

    const Building building = factory.createBuilding(QStringLiteral("  Depot North \t"));
    // A new building draws two UUIDs, the first for its id and the second for its number, of which
    // the part before the first hyphen is used. The floor and the room below draw one each, hence
    // 3 and 4.
    EXPECT_EQ(building.id(), QStringLiteral("1e5d7c2a-3b4f-11ef-9a1b-0242ac120002"));
    EXPECT_EQ(building.number(), QStringLiteral("2e5d7c2a"));
    EXPECT_EQ(building.name().text(), QStringLiteral("Depot North"));
    EXPECT_EQ(building.author(), QStringLiteral("unknown"));
    EXPECT_EQ(building.description(), QStringLiteral("none"));
    EXPECT_FALSE(building.hasChildren());

    const Floor floor = factory.createFloor(QStringLiteral(" Ground "));
    EXPECT_EQ(floor.id(), QStringLiteral("3e5d7c2a-3b4f-11ef-9a1b-0242ac120002"));
    EXPECT_EQ(floor.name().text(), QStringLiteral("Ground"));
    EXPECT_FALSE(floor.hasChildren());

    const Room room = factory.createRoom(QStringLiteral("Office "));
    EXPECT_EQ(room.id(), QStringLiteral("4e5d7c2a-3b4f-11ef-9a1b-0242ac120002"));
    EXPECT_EQ(room.name().text(), QStringLiteral("Office"));
    EXPECT_EQ(room.geometry(), RoomGeometry());
    EXPECT_TRUE(room.devicePositions().isEmpty());

    // With the real generator the number is the first group of a version 1 UUID.
    const Building real = BuildingFactory(std::make_shared<const foundation::UuidService>())
                              .createBuilding(QStringLiteral("X"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(real.number()).hasMatch())
        << real.number();
}

} // namespace
