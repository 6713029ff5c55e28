#include "building_fixture.h"

namespace {

using domain::Building;

class BuildingProjectConverterTest : public test::BuildingFixture
{
protected:
    dto::Project storedProject()
    {
        const auto list = controller->resources().get(QStringLiteral("rest/devices/structures/"));
        return dto::fromJson<dto::ProjectList>(*list).projects.first();
    }

    // The position of that id as the converter writes it, from the building it read.
    dto::DevicePosition written(const dto::Project& project, const QString& positionId)
    {
        const dto::Project record = converter->buildingToProject(converter->projectToBuilding(project),
            infra::BuildingProjectConverter::devicePathsOf({ project }));
        for (const dto::Floor& floor : record.floors) {
            for (const dto::Room& room : floor.rooms) {
                for (const dto::DevicePosition& position : room.devicePositions) {
                    if (position.id == positionId)
                        return position;
                }
            }
        }
        ADD_FAILURE() << "no position " << positionId.toStdString();
        return {};
    }
};

// Floors and rooms come in ascending sort index and are written with their place as sort index; names are
// read without surrounding blanks.
TEST_F(BuildingProjectConverterTest, FloorsAndRoomsFollowTheirSortIndex)
{
    const Building building = converter->projectToBuilding(storedProject());

    QStringList read;
    for (const domain::Floor& floor : building.floors()) {
        read.append(floor.id() + u' ' + floor.name().text());
        for (const domain::Room& room : floor.rooms())
            read.append(room.id() + u' ' + room.name().text());
    }
    EXPECT_EQ(read,
        QStringList({ QStringLiteral("f1 Ground floor"), QStringLiteral("r1 Office"),
            QStringLiteral("r2 Meeting room"), QStringLiteral("f2 First floor"),
            QStringLiteral("r3 Corridor") }));

    const dto::Project project = converter->buildingToProject(building);
    QStringList written;
    for (const dto::Floor& floor : project.floors) {
        written.append(QStringLiteral("%1 %2").arg(floor.id).arg(floor.sortIndex));
        for (const dto::Room& room : floor.rooms)
            written.append(QStringLiteral("%1 %2").arg(room.id).arg(room.sortIndex));
    }
    EXPECT_EQ(written,
        QStringList({ QStringLiteral("f1 0"), QStringLiteral("r1 0"), QStringLiteral("r2 1"),
            QStringLiteral("f2 1"), QStringLiteral("r3 0") }));
}

// A position's devices are written under the path of their kind; a device the logical devices do not know
// keeps the path it was read with, and only one never read falls back to the push-button path. Its type
// keeps its number, also one the controller does not list, and the rotations are written as 0.
TEST_F(BuildingProjectConverterTest, PositionsKeepTheirDevicesKindsAndTypes)
{
    dto::Project project = storedProject();
    // dp2 of the office: the stored order is the reverse of the sort order.
    project.floors[1].rooms[1].devicePositions[1].devices.append(QStringLiteral("rest/devices/lights/ghost"));
    const struct
    {
        const char* id;
        QStringList devices;
        qint64 typesId;
    } rows[] = {
        { "dp1",
            { QStringLiteral("rest/devices/lights/l1"), QStringLiteral("rest/devices/controls/sensors/ms2") },
            0 },
        { "dp2",
            { QStringLiteral("rest/devices/controls/switches/s11"),
                QStringLiteral("rest/devices/lights/ghost") },
            7 },
        { "dp4", { QStringLiteral("rest/devices/controls/sensors/ls12") }, 2 },
        { "dp5", { QStringLiteral("rest/devices/lights/l4") }, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const dto::DevicePosition position = written(project, QString::fromLatin1(row.id));
        EXPECT_EQ(position.devices, row.devices);
        EXPECT_EQ(position.typesId, row.typesId);
        EXPECT_EQ(position.rotationz, 0);
    }
    EXPECT_EQ(written(project, QStringLiteral("dp1")).positionz, 3.0);

    const domain::Room officeRoom = converter->projectToBuilding(project).rooms().first();
    EXPECT_EQ(converter->roomToDto(0, officeRoom).devicePositions.at(1).devices.at(1),
        QStringLiteral("rest/devices/controls/switches/ghost"));
}

} // namespace
