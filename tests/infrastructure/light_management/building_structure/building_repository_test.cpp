/*
 * Edits buildings through the repository and checks three things against each other: the requests
 * sent, the repository's set and what the simulated controller holds. The set is loaded once
 * before each test, and a test notes the number of requests before it acts, so only its own are
 * compared. Requests are turned into short text lines, which makes their order part of the
 * expectation. The later tests cover failed writes, edits issued together and reloads that overlap
 * a write.
 */
#include "building_fixture.h"
#include "domain/light_management/domain_error/domain_error_exception.h"

#include <QJsonDocument>

#include <algorithm>
#include <functional>

namespace {

using domain::Building;
using domain::DevicePosition;
using domain::Floor;
using domain::Room;

// The closing slash matters: what follows it in a request's path is the part the expected lines
// show, such as "b1/f2".
const QString structuresPath = QStringLiteral("rest/devices/structures/");

// A room without device positions on a small triangular outline, for tests to which the geometry
// does not matter.
Room room(const char* id, const char* name)
{
    const domain::RoomGeometry geometry(
        { QPointF(0, 0), QPointF(3, 0), QPointF(3, 3) }, 2.5, QPointF(), QPointF(3, 3));
    return Room(
        QString::fromLatin1(id), domain::Name::withoutValidation(QString::fromLatin1(name)), geometry, {});
}

Floor floor(const char* id, const char* name, QList<Room> rooms = {})
{
    return Floor(QString::fromLatin1(id), domain::Name::withoutValidation(QString::fromLatin1(name)),
        std::move(rooms));
}

// Both tasks are already running when they are passed in, since a QCoro task starts when it is
// called. Awaiting them in turn only collects their ends.
QCoro::Task<> both(QCoro::Task<> first, QCoro::Task<> second)
{
    co_await std::move(first);
    co_await std::move(second);
}

class BuildingRepositoryTest : public test::BuildingFixture
{
protected:
    BuildingRepositoryTest() { valueOf(repository->reload()); }

    // A copy of building b1 as the repository holds it now. It needs b1 to be in the set, so it is
    // not for use after deleting it.
    Building stored() const { return *repository->getById(QStringLiteral("b1")); }

    // The structure requests since `from`: method and path, with the sort index of a written floor or room.
    QStringList structureRequestsSince(qsizetype from) const
    {
        // A PUT to floor f2 of b1 with sort index 0 becomes "PUT b1/f2 sortIndex 0". Requests to
        // other paths, such as those for devices, are left out.
        QStringList lines;
        for (qsizetype i = from; i < controller->requests().size(); ++i) {
            const test::SimulatedRequest& request = controller->requests().at(i);
            if (!request.path.startsWith(structuresPath))
                continue;
            QString line
                = QString::fromLatin1(request.method) + u' ' + request.path.mid(structuresPath.size());
            // Parsing without exceptions turns the empty body of a GET or DELETE into a value that
            // is no object, so such a line gets no sort index. The body of a building has none
            // either, hence plain "PUT b1".
            const auto body = dto::Json::parse(request.body.toStdString(), nullptr, false);
            if (body.is_object() && body.contains("sortIndex"))
                line += QStringLiteral(" sortIndex %1").arg(body.at("sortIndex").get<int>());
            lines.append(line);
        }
        return lines;
    }

    // Turns the exception of a failed task into its domain error. A task that succeeded and one
    // that threw something else both end in the test failure below; the value returned then only
    // completes the function.
    domain::DomainError domainErrorOf(const test::TaskOutcome<Building>& outcome)
    {
        try {
            outcome.rethrow();
        } catch (const domain::DomainErrorException& error) {
            return error.error();
        } catch (...) {
        }
        ADD_FAILURE() << "no DomainErrorException";
        return domain::DomainError::technicalError;
    }
};

// Each edit sends what differs, creations and updates first, deletions last; the building read back is the
// edited one.
TEST_F(BuildingRepositoryTest, AnEditSendsOnlyItsDifference)
{
    // Kept so that every row starts from the same stored buildings, whatever the row before wrote.
    const dto::Json original = *controller->resources().get(structuresPath);
    const struct
    {
        const char* name;
        std::function<Building(const Building&)> edit;
        // The expected lines in order. Neighbours that change their place are written too: with r1
        // removed, r2 drops from sort index 1 to 0 and gets a PUT before the DELETE of r1. Moving
        // r1 to f2 becomes a POST there at index 1, behind r3, and a DELETE in f1.
        QStringList requests;
    } rows[] = {
        { "rename only",
            [](const Building& b) {
                return b.copyWith({ .name = domain::Name::withoutValidation(QStringLiteral("HQ")) });
            },
            { QStringLiteral("PUT b1"), QStringLiteral("GET b1") } },
        { "swap floors", [](const Building& b) { return b.moveFloor(0, 1); },
            { QStringLiteral("PUT b1/f2 sortIndex 0"), QStringLiteral("PUT b1/f1 sortIndex 1"),
                QStringLiteral("GET b1") } },
        { "add a floor with two rooms",
            [](const Building& b) {
                // The rooms travel inside the floor's single POST and cause no requests of their
                // own. Floors f1 and f2 hold the indexes 0 and 1, so the new one gets 2.
                return b.addFloor(floor("f3", "Second floor", { room("ra", "Lab"), room("rb", "Store") }));
            },
            { QStringLiteral("POST b1 sortIndex 2"), QStringLiteral("GET b1") } },
        { "remove a room", [](const Building& b) { return b.deleteRoom(QStringLiteral("r1")); },
            { QStringLiteral("PUT b1/f1/r2 sortIndex 0"), QStringLiteral("DELETE b1/f1/r1"),
                QStringLiteral("GET b1") } },
        { "move a position",
            [](const Building& b) {
                // The copy keeps the id dp1. A changed position has no request of its own but goes
                // out with a PUT of its whole room; only removing one adds a DELETE naming the
                // position.
                const DevicePosition dp1 = *b.rooms().first().devicePositions().begin();
                const DevicePosition moved = dp1.copyWith({ .pos = QPointF(1, 1) });
                return b.addDevicePosition(QStringLiteral("r1"), moved);
            },
            { QStringLiteral("PUT b1/f1/r1 sortIndex 0"), QStringLiteral("GET b1") } },
        { "remove one of two positions",
            [](const Building& b) { return b.removeDevicePosition(QStringLiteral("dp2")); },
            { QStringLiteral("PUT b1/f1/r1 sortIndex 0"),
                QStringLiteral("DELETE b1/f1/r1?devicePositionId=dp2"), QStringLiteral("GET b1") } },
        { "move a room between floors", [](const Building& b) { return b.moveRoom(0, 0, 1, 1); },
            { QStringLiteral("PUT b1/f1/r2 sortIndex 0"), QStringLiteral("POST b1/f2 sortIndex 1"),
                QStringLiteral("DELETE b1/f1/r1"), QStringLiteral("GET b1") } },
        { "unchanged", [](const Building& b) { return b; }, {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        controller->resources().set(structuresPath, original);
        // The stored buildings were replaced behind the repository's back, so it has to read them
        // before the edit is applied.
        valueOf(repository->reload());
        const Building edited = row.edit(stored());
        // Taken after the reload, whose own GET would otherwise count as part of the edit.
        const qsizetype from = requestCount();

        const Building written = valueOf(repository->update(edited));

        EXPECT_EQ(structureRequestsSince(from), row.requests);
        // The returned building, the repository's set and the controller must all agree. For the
        // unchanged row this holds without a single request.
        EXPECT_EQ(written, edited);
        EXPECT_EQ(stored(), edited);
        EXPECT_EQ(controllerBuildings(), repository->state());
    }
}

// A failed write leaves what was written so far on the controller, and the set shows just that.
TEST_F(BuildingRepositoryTest, AFailedFloorUpdateIsUnknownAndTheSetShowsTheController)
{
    // Two differences, so that one write succeeds before the other fails: the building's name goes
    // out first, the floor's name second.
    const Building edited
        = stored().copyWith({ .name = name("HQ") }).renameFloor(QStringLiteral("f1"), name("Lobby"));
    controller->failFirst("PUT", structuresPath + QStringLiteral("b1/f1"), 500);

    const auto outcome = test::runTask(repository->update(edited));

    EXPECT_EQ(domainErrorOf(outcome), domain::DomainError::unknown);
    const Building afterwards = stored();
    // Nothing is rolled back: the new building name stays, the floor keeps its old one, and the
    // set shows this mixture instead of the edit or the state before it.
    EXPECT_EQ(afterwards.name().text(), QStringLiteral("HQ"));
    EXPECT_EQ(afterwards.floors().first().name().text(), QStringLiteral("Ground floor"));
    EXPECT_EQ(controllerBuildings(), repository->state());
}

// A device the logical devices do not hold is written with the path it was read with, also one that only a
// write's read back brought.
TEST_F(BuildingRepositoryTest, AnUnknownDeviceIsWrittenWithThePathItWasReadWith)
{
    const std::string sensorPath = "rest/devices/controls/sensors/ls99";
    // Works on a copy of the stored JSON, which takes effect only when it is set below.
    dto::Json structures = *controller->resources().get(structuresPath);
    for (dto::Json& eachFloor : structures["projects"][0]["floors"]) {
        for (dto::Json& eachRoom : eachFloor["rooms"]) {
            if (eachRoom["id"] != "r1")
                continue;
            // Another tool mounts a sensor this login never read in the room.
            dto::Json added = eachRoom["devicePositions"][0];
            added["id"] = "dpx";
            added["devices"] = dto::Json::array({ sensorPath });
            eachRoom["devicePositions"].push_back(added);
        }
    }
    controller->resources().set(structuresPath, structures);
    // Renames the building only to make the repository read it back; that answer is what brings
    // dpx into the set, without any reload.
    valueOf(repository->update(stored().copyWith({ .name = name("HQ") })));
    const Building read = stored();
    // Held in a variable because the iterator found next points into its positions.
    const Room r1 = read.rooms().first();
    const auto dpx = std::ranges::find_if(
        r1.devicePositions(), [](const DevicePosition& each) { return each.id() == QStringLiteral("dpx"); });
    ASSERT_NE(dpx, r1.devicePositions().end());
    const qsizetype from = controller->requests().size();

    // Moving dpx makes its room differ, so the room is written with all its positions and the path
    // of the unknown sensor has to be produced.
    valueOf(repository->update(
        read.addDevicePosition(QStringLiteral("r1"), dpx->copyWith({ .pos = QPointF(2, 2) }))));

    std::vector<std::string> written;
    for (qsizetype i = from; i < controller->requests().size(); ++i) {
        const test::SimulatedRequest& request = controller->requests().at(i);
        if (request.method != "PUT")
            continue;
        const auto body = dto::Json::parse(request.body.toStdString(), nullptr, false);
        // A body without positions counts as an empty list and adds nothing.
        for (const dto::Json& position : body.value("devicePositions", dto::Json::array())) {
            if (position["id"] == "dpx")
                written.push_back(position["devices"][0].get<std::string>());
        }
    }
    // Exactly one write of dpx is expected, still under the sensors path.
    EXPECT_EQ(written, std::vector<std::string> { sensorPath });
}

// Edits issued together each apply to the building as the one before left it.
TEST_F(BuildingRepositoryTest, TwoFloorsAddedTogetherAreBothKept)
{
    // Yields an edit as a function of the building, not a finished building, so the repository can
    // apply it to whatever the edit before it left. The id serves as the name too.
    auto addFloor
        = [](const char* id) { return [id](const Building& b) { return b.addFloor(floor(id, id)); }; };
    // Both edits are issued before either is awaited. If each worked on the building as it was at
    // the call, the second would know nothing of f3 and the result would lack it.
    auto first = repository->handleUpdate(QStringLiteral("b1"), addFloor("f3"));
    auto second = repository->handleUpdate(QStringLiteral("b1"), addFloor("f4"));
    valueOf(both(std::move(first), std::move(second)));

    QStringList floorIds;
    const Building afterwards = stored();
    for (const Floor& each : afterwards.floors())
        floorIds.append(each.id());
    EXPECT_EQ(floorIds,
        QStringList(
            { QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4") }));
    EXPECT_EQ(controllerBuildings(), repository->state());
}

// The new building, its floor, room and position all come without ids, and the created building
// must have them filled in where they are checked. It is sent whole in one request and then read
// back.
TEST_F(BuildingRepositoryTest, CreateAndDeleteABuilding)
{
    const Room lab = room("", "Lab").addDevicePosition(
        DevicePosition(QString(), QPointF(1, 1), foundation::OrderedSet<QString> { QStringLiteral("l1") },
            2.5, domain::DeviceTypeInfo::generic(domain::DeviceType::light)));
    const Building annex(QString(), QStringLiteral("7"), name("Annex"), QString(), QString(),
        { floor("", "Ground", { lab }) });
    const qsizetype from = requestCount();

    const Building created = valueOf(repository->create(annex));

    EXPECT_FALSE(created.id().isEmpty());
    EXPECT_EQ(created.name().text(), QStringLiteral("Annex"));
    ASSERT_EQ(created.rooms().size(), 1);
    const DevicePosition position = *created.rooms().first().devicePositions().begin();
    EXPECT_FALSE(position.id().isEmpty());
    EXPECT_EQ(position.deviceIds(), foundation::OrderedSet<QString> { QStringLiteral("l1") });
    // The POST goes to the collection itself, so nothing follows the blank in its line; the GET
    // names the id the building received.
    EXPECT_EQ(structureRequestsSince(from),
        QStringList({ QStringLiteral("POST "), QStringLiteral("GET ") + created.id() }));
    // The annex joins b1 in the set, so deleting b1 below must leave the annex alone.
    EXPECT_EQ(repository->state().size(), 2u);

    valueOf(repository->deleteById(QStringLiteral("b1")));

    EXPECT_FALSE(repository->has(QStringLiteral("b1")));
    EXPECT_EQ(controllerBuildings(), repository->state());
}

// The set is copied before the failure and must be equal afterwards: a failed read neither empties
// it nor changes part of it.
TEST_F(BuildingRepositoryTest, AFailedReloadIsUnknownAndKeepsTheSet)
{
    const auto before = repository->state();
    controller->failFirst("GET", structuresPath, 500);

    const auto outcome = test::runTask(repository->reload());

    EXPECT_TRUE(outcome.threw());
    EXPECT_EQ(repository->state(), before);
}

// A reload whose read ran ahead publishes that read in its turn without asking again; a write called in
// between makes it read again, so it never publishes what the write replaced; a failed read ahead fails it
// and keeps the set.
TEST_F(BuildingRepositoryTest, AReloadReadingAheadTakesItsReadUnlessAWriteCameBetween)
{
    // A row says whether the early read fails and whether a rename comes between the early read
    // and the reload's turn; the last field tells if the reload then throws.
    struct Case
    {
        const char* label;
        bool readFails;
        bool renameBetween;
        QStringList requests;
        bool fails;
    };
    const Case cases[] = {
        { "read ahead", false, false, { QStringLiteral("GET ") }, false },
        { "a rename in between", false, true,
            { QStringLiteral("GET "), QStringLiteral("PUT b1"), QStringLiteral("GET b1"),
                QStringLiteral("GET ") },
            false },
        { "the read ahead fails", true, false, { QStringLiteral("GET ") }, true },
    };
    for (const Case& c : cases) {
        valueOf(repository->reload());
        const auto before = repository->state();
        // Set only after the reload above, which would otherwise use up the failure meant for the
        // early read.
        if (c.readFails)
            controller->failFirst("GET", structuresPath, 500);
        const qsizetype from = requestCount();

        // Calling this sends the read at once, as the first GET of each row shows; the function it
        // returns does the publishing when it is called.
        const std::function<QCoro::Task<>()> reload = repository->reloadReadingAhead();
        // The label as the new name makes a real difference, since an unchanged building would
        // send nothing and so not count as a write.
        if (c.renameBetween)
            valueOf(repository->update(stored().copyWith({ .name = name(c.label) })));
        const auto outcome = test::runTask(reload());

        EXPECT_EQ(outcome.threw(), c.fails) << c.label;
        EXPECT_EQ(structureRequestsSince(from), c.requests) << c.label;
        // In the failing row no write took place, so the set from before the read is the right one
        // to expect; otherwise the set must equal what the controller holds now, including the
        // rename.
        EXPECT_EQ(repository->state(), c.fails ? before : controllerBuildings()) << c.label;
    }
}

} // namespace
