// A long seeded run of random edits, as the structure screens would make them, with the controller's part
// played by the test: after each edit it gives new ids to what has none and writes the building as project
// records. After every step the invariants that the store and the screens rely on must hold.

#include "structure_fixture.h"

#include "infrastructure/rest_api/dto/project_structure/project.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <random>
#include <stdexcept>

using namespace domain;

namespace {

// Fixed, so that a failing step can be repeated. The standard leaves the results of
// uniform_int_distribution to the library, so another standard library may produce a different run
// from the same seed.
constexpr unsigned seed = 20261214;
constexpr int steps = 3000;

class RandomEditor
{
public:
    explicit RandomEditor(unsigned seed)
        : m_random(seed)
    {
    }

    // One random operation with mostly held, sometimes unknown ids and indexes.
    Building edit(const Building& building)
    {
        // The ids are read afresh for each edit, so a held id is one that this very building
        // contains.
        const QStringList floors = idsOf(building.floors());
        const QStringList rooms = idsOf(building.rooms());
        const QStringList positions = positionIds(building);
        // Keep the building about the size of a real one.
        if (floors.size() > 6 && pick(2) == 0)
            return building.deleteFloor(anyOf(floors));
        // Above 30 rooms every second edit that gets this far deletes one, unless the id drawn is
        // unknown. This balances the operations that add rooms.
        if (rooms.size() > 30 && pick(2) == 0)
            return building.deleteRoom(anyOf(rooms));
        // Gives 0 to 16: sixteen cases and the default, each equally likely. A new case needs a
        // larger count here, or it takes the default's only number.
        switch (pick(17)) {
        case 0:
            // The floor needs its id right away, because stored() fills in ids for rooms and
            // positions only.
            return building.addFloor(fixture::floor("", "N").copyWith({ .id = newId() }));
        case 1:
            return building.deleteFloor(anyOf(floors));
        case 2:
            return building.renameFloor(anyOf(floors), Name::withoutValidation(newId()));
        case 3:
            // Each index is drawn on its own, so the two may be equal or out of range.
            return building.moveFloor(index(building.floors().size()), index(building.floors().size()));
        case 4:
            // Only the copied floor's id is given here. If its rooms or positions kept the ids of
            // the originals, expectIdsUnique() would report them.
            return building.duplicateFloor(anyOf(floors), newId());
        case 5:
            return building.addRooms(anyOf(floors), { newRoom(), newRoom() });
        case 6:
            return building.deleteRoom(anyOf(rooms));
        case 7:
            return building.renameRoom(anyOf(rooms), Name::withoutValidation(newId()));
        case 8:
            return moveRoom(building);
        case 9:
            return building.addDevicePosition(anyOf(rooms), newPosition());
        case 10:
            return building.addDevicesToRoom(anyOf(rooms), newDevices());
        case 11:
            return building.addDevicesToPosition(anyOf(positions), newDevices());
        case 12:
            return building.editDevicePosition(anyOf(positions), static_cast<DeviceType>(pick(3)));
        case 13:
            // The devices are drawn without looking at the room, so the list may be empty or name
            // devices that the room doesn't have.
            return building.removeDevices(anyOf(rooms), newDevices());
        case 14:
            return building.removeDevicePosition(anyOf(positions));
        case 15:
            return building.removeDevicesFromPosition(anyOf(positions), newDevices());
        default:
            return replaceHeldRoom(building);
        }
    }

    // What the store's read-back does: every node without an id gets one.
    Building stored(const Building& building)
    {
        // Rebuilds the building from the inside out, in the same order. Ids that exist are kept,
        // since later steps recognise virtual positions by them.
        QList<Floor> floors;
        for (const Floor& floor : building.floors()) {
            QList<Room> rooms;
            for (const Room& room : floor.rooms()) {
                foundation::OrderedSet<DevicePosition> positions;
                for (const DevicePosition& position : room.devicePositions())
                    positions.insert(
                        position.id().isEmpty() ? position.copyWith({ .id = newId() }) : position);
                rooms.append(room.copyWith(
                    { .id = room.id().isEmpty() ? newId() : room.id(), .devicePositions = positions }));
            }
            floors.append(floor.copyWith({ .rooms = rooms }));
        }
        return building.copyWith({ .floors = floors });
    }

private:
    // Both bounds are inclusive, so pick(3) gives 0, 1 or 2. The count must be at least 1; callers
    // with a list that may be empty check that first.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // The counter only goes up and serves all kinds of nodes, so no id is handed out twice in a
    // run. Names are drawn from it too, which makes each rename a real change.
    QString newId() { return QStringLiteral("n%1").arg(++m_counter); }

    // A held id nine times in ten (when there is one), else an unknown one.
    QString anyOf(const QStringList& ids)
    {
        // The unknown id is an empty string half of the time. The check for an empty list has to
        // come first, as pick(0) has no valid range.
        if (ids.isEmpty() || pick(10) == 0)
            return pick(2) == 0 ? QString() : QStringLiteral("unknown");
        return ids.at(pick(int(ids.size())));
    }

    // Reaches one step beyond both ends: for size 3 it gives -1 to 3, of which 0 to 2 are held.
    // For size 0 it gives -1 or 0, both out of range.
    qsizetype index(qsizetype size) { return pick(int(size) + 2) - 1; }

    // The outline is a right-angled triangle with two sides of 1 to 9, so its area is never zero.
    // The room has an id, but its position gets one only in stored().
    Room newRoom()
    {
        return Room(newId(), Name::withoutValidation(QStringLiteral("R")),
            RoomGeometry({ { 0, 0 }, { double(pick(9) + 1), 0 }, { 0, double(pick(9) + 1) } }, 3, {}, {}),
            { newPosition() });
    }

    DevicePosition newPosition()
    {
        // Never at (-1, -1): only the operations themselves make virtual positions.
        return DevicePosition(QString(), QPointF(pick(100) / 10.0, pick(100) / 10.0), newDevices(), 2.5,
            DeviceTypeInfo::generic(static_cast<DeviceType>(pick(3))));
    }

    // Draws up to two of forty device ids. The set drops a repeated draw, and the small pool makes
    // the same device turn up in several rooms, so moving and removing devices have something to
    // find.
    foundation::OrderedSet<QString> newDevices()
    {
        foundation::OrderedSet<QString> devices;
        for (int i = pick(3); i > 0; --i)
            devices.insert(QStringLiteral("d%1").arg(pick(40)));
        return devices;
    }

    Building moveRoom(const Building& building)
    {
        // Either floor index may be out of range. The room count then falls back to 0, so that no
        // floor is read with a bad index and the refusal is left to moveRoom() of the building.
        const qsizetype from = index(building.floors().size());
        const qsizetype to = index(building.floors().size());
        const qsizetype fromRooms
            = from >= 0 && from < building.floors().size() ? building.floors()[from].rooms().size() : 0;
        const qsizetype toRooms
            = to >= 0 && to < building.floors().size() ? building.floors()[to].rooms().size() : 0;
        return building.moveRoom(index(fromRooms), from, index(toRooms), to);
    }

    // A room of a floor handed to that floor again in a new form, as a plan import does.
    Building replaceHeldRoom(const Building& building)
    {
        // Guards the pick() below, which needs at least one floor.
        if (building.floors().isEmpty())
            return building.addRooms(QStringLiteral("unknown"), { newRoom() });
        const Floor floor = building.floors().at(pick(int(building.floors().size())));
        const Room room
            = floor.rooms().isEmpty() ? newRoom() : floor.rooms().at(pick(int(floor.rooms().size())));
        // The copy keeps the room's id and changes only its name. The building has to replace the
        // held room; adding a second one would give the same id twice.
        return building.addRooms(floor.id(), { room.copyWith({ .name = Name::withoutValidation(newId()) }) });
    }

    template <typename T> static QStringList idsOf(const QList<T>& nodes)
    {
        QStringList ids;
        for (const T& node : nodes)
            ids.append(node.id());
        return ids;
    }

    static QStringList positionIds(const Building& building)
    {
        QStringList ids;
        for (const Room& room : building.rooms()) {
            for (const DevicePosition& position : room.devicePositions())
                ids.append(position.id());
        }
        return ids;
    }

    // Every choice draws from this one generator, so an additional draw anywhere changes all edits
    // after it.
    std::mt19937 m_random;
    int m_counter = 0;
};

// Held ids, each once; only rooms and positions may lack one.
void expectIdsUnique(const Building& building)
{
    // One set for all kinds, started with the building's own id, so a room may not share an id
    // with a floor either.
    QSet<QString> seen { building.id() };
    const auto take = [&seen](const QString& id, const char* kind) {
        // Rooms and positions fresh from an edit may lack an id until stored() has run, and
        // several empty ids are no duplicates.
        if (id.isEmpty())
            return;
        EXPECT_FALSE(seen.contains(id)) << kind << " id given twice: " << id;
        seen.insert(id);
    };
    for (const Floor& floor : building.floors()) {
        EXPECT_FALSE(floor.id().isEmpty());
        take(floor.id(), "floor");
        for (const Room& room : floor.rooms()) {
            take(room.id(), "room");
            for (const DevicePosition& position : room.devicePositions())
                take(position.id(), "position");
        }
    }
}

// A position that was virtual stays exactly at (-1, -1), and a room has at most one virtual position.
void expectVirtualPositionsKept(const Building& building, QSet<QString>& virtualIds)
{
    // The ids of positions once seen as virtual are collected across all steps. The building must
    // have been through stored() first: an empty id in the set would match every other position
    // without one.
    for (const Room& room : building.rooms()) {
        int virtualCount = 0;
        for (const DevicePosition& position : room.devicePositions()) {
            // Looks at what earlier steps recorded, before this step adds its own. A position that
            // was virtual and has since been given a real place is thus caught.
            if (virtualIds.contains(position.id())) {
                EXPECT_TRUE(foundation::samePoint(position.pos(), QPointF(-1, -1))) << position.id();
            }
            if (position.isVirtual()) {
                ++virtualCount;
                virtualIds.insert(position.id());
            }
        }
        EXPECT_LE(virtualCount, 1) << room.id();
    }
}

// Written as project records with their list positions as sort indexes and read back, floors and rooms
// come out in the building's order with the indexes 0..n-1.
void expectOrderSurvivesTheProjectRecords(const Building& building)
{
    dto::Project project {
        .id = building.id(), .name = building.name().text(), .type = QStringLiteral("project")
    };
    QList<dto::Floor> floors;
    // Floors, and the rooms in them, are written last to first. With three floors the list holds
    // the sort indexes 2, 1, 0, so the right order after reading can only come from the indexes.
    for (qsizetype f = building.floors().size() - 1; f >= 0; --f) {
        const Floor& floor = building.floors()[f];
        dto::Floor written {
            .id = floor.id(), .name = floor.name().text(), .type = QStringLiteral("floor"), .sortIndex = f
        };
        for (qsizetype r = floor.rooms().size() - 1; r >= 0; --r)
            written.rooms.append(dto::Room { .id = floor.rooms()[r].id(),
                .name = QStringLiteral("R"),
                .type = QStringLiteral("room"),
                .sortIndex = r });
        floors.append(written);
    }
    project.floors = floors;
    // Goes through the JSON text and not just the objects, so a sort index lost in writing or
    // parsing would show.
    dto::Project read = dto::fromJson<dto::Project>(dto::Json::parse(dto::toJson(project).dump()));
    const auto bySortIndex = [](const auto& a, const auto& b) { return a.compareTo(b) < 0; };
    std::ranges::stable_sort(read.floors, bySortIndex);
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
    // function; the step loop then stops on HasFailure().
    ASSERT_EQ(read.floors.size(), building.floors().size());
    for (qsizetype f = 0; f < read.floors.size(); ++f) {
        EXPECT_EQ(read.floors[f].sortIndex, f);
        EXPECT_EQ(read.floors[f].id, building.floors()[f].id());
        std::ranges::stable_sort(read.floors[f].rooms, bySortIndex);
        ASSERT_EQ(read.floors[f].rooms.size(), building.floors()[f].rooms().size());
        for (qsizetype r = 0; r < read.floors[f].rooms.size(); ++r) {
            EXPECT_EQ(read.floors[f].rooms[r].sortIndex, r);
            EXPECT_EQ(read.floors[f].rooms[r].id, building.floors()[f].rooms()[r].id());
        }
    }
}

TEST(BuildingEditingRandom, InvariantsHoldAfterEveryEdit)
{
    RandomEditor editor(seed);
    // The fixture goes through stored() too, so the first edit already finds ids on all rooms and
    // positions.
    Building building = editor.stored(fixture::depot());
    QSet<QString> virtualIds;
    int failed = 0;
    // Ends at the first failing step, because later ones would only repeat the damage. The trace
    // below names the seed and the step.
    for (int step = 0; step < steps && !HasFailure(); ++step) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
        const QString before = building.toString();
        // Starts as a copy, so a refused edit leaves the building as it was and the checks still
        // run on it.
        Building edited = building;
        try {
            edited = editor.edit(building);
        } catch (const std::out_of_range&) {
            // Only out_of_range counts as a refusal; any other exception leaves the loop and fails
            // the test.
            ++failed;
        }
        EXPECT_EQ(building.toString(), before) << "an edit changed its input";
        // Checks the edit's direct result, while ids may still be missing. The two checks further
        // down need the stored building, in which every node has its id.
        expectIdsUnique(edited);
        building = editor.stored(edited);
        expectVirtualPositionsKept(building, virtualIds);
        expectOrderSurvivesTheProjectRecords(building);
    }
    // Both paths ran: most edits applied, some refused.
    EXPECT_GT(failed, steps / 50);
    // With 3000 steps the refused edits must number from 61 to 1499. Fewer would mean that bad ids
    // and indexes are hardly refused, more that the run barely edits anything.
    EXPECT_LT(failed, steps / 2);
    EXPECT_GT(building.rooms().size(), 0);
}

} // namespace
