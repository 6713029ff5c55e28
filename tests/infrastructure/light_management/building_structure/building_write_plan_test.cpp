#include "building_fixture.h"
#include "infrastructure/light_management/building_structure/building_write_plan.h"

#include <QElapsedTimer>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using domain::Building;
using domain::DevicePosition;
using domain::Floor;
using domain::Room;

constexpr int hugeCount = 20000;

QString numbered(const char* prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

Room emptyRoom(const QString& id)
{
    return Room(id, domain::Name::withoutValidation(id), domain::RoomGeometry(), {});
}

// One floor of tens of thousands of rooms, the first of them with tens of thousands of positions.
Building hugeBuilding()
{
    foundation::OrderedSet<DevicePosition> positions;
    for (int i = 0; i < hugeCount; ++i)
        positions.insert(DevicePosition::newVirtual().copyWith({ .id = numbered("dp", i),
            .pos = QPointF(i, 0),
            .deviceIds = foundation::OrderedSet<QString>() }));
    QList<Room> rooms { Room(QStringLiteral("r0"), domain::Name::withoutValidation(QStringLiteral("Hall")),
        domain::RoomGeometry(), positions) };
    for (int i = 1; i < hugeCount; ++i)
        rooms.append(emptyRoom(numbered("r", i)));
    const Floor floor(QStringLiteral("f1"), domain::Name::withoutValidation(QStringLiteral("Ground")), rooms);
    return Building(QStringLiteral("b1"), QString(), domain::Name::withoutValidation(QStringLiteral("HQ")),
        QString(), QString(), { floor });
}

class BuildingWritePlanTest : public test::BuildingFixture
{
protected:
    infra::BuildingWritePlan plan { structureApi, converter, {} };
};

// Old and new nodes are matched by id through look-ups: the plan of an edit of a huge floor, one of whose
// rooms holds a huge number of positions, takes a moment, not seconds.
TEST_F(BuildingWritePlanTest, AnEditOfAHugeFloorIsPlannedAtOnce)
{
    const Building stored = hugeBuilding();
    const Building edited = stored.deleteRoom(numbered("r", hugeCount - 1));
    QElapsedTimer clock;
    clock.start();

    const QList<infra::BuildingWritePlan::Write> writes = plan.writes(stored, edited, std::nullopt);

    EXPECT_EQ(writes.size(), 1);
    EXPECT_LT(clock.elapsed(), 1000);
}

} // namespace
