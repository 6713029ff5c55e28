#include "application/light_management/building_structure/room_details/room_details_cubit.h"
#include "structure_session_fixture.h"

#include <gtest/gtest.h>

namespace {

// "l1 l2 ls12 v1 | light 3, basicSensor 1, basicSwitch 0" (the devices by id, the counts by kind).
QString detailsLine(const app::RoomDetailsState& state)
{
    QStringList ids;
    for (const domain::LogicalDeviceValue& device : state.devices)
        ids.append(device->id());
    ids.sort();
    QStringList counts;
    for (const auto& [type, count] : state.separatedDevicesCountMap)
        counts.append(domain::toText(type).section(u'.', 1) + u' ' + QString::number(count));
    return state.room.name().text() + QStringLiteral(": ") + ids.join(u' ') + QStringLiteral(" | ")
        + counts.join(QStringLiteral(", "));
}

class RoomDetailsTest : public test::light_management::StructureSessionFixture
{
protected:
    RoomDetailsTest()
        : StructureSessionFixture(false)
    {
    }

    // The meeting room holds two lights and the virtual light on one position and a light sensor on another.
    void installInstallation() override
    {
        StructureSessionFixture::installInstallation();
        editRoomsOnController([](const std::string&, test::ResourceStore::Json& rooms) {
            for (auto& room : rooms) {
                if (room["id"] != "r2")
                    continue;
                room["devicePositions"][0]["devices"] = test::ResourceStore::Json::array(
                    { "rest/devices/lights/l2", "rest/devices/lights/l1", "rest/devices/lights/v1" });
            }
        });
    }
};

// The counts are empty until the first reads end (the first room's are not cached yet); lights count
// virtual lights too.
TEST_F(RoomDetailsTest, CountsTheRoomsLightsSensorsAndSwitches)
{
    const struct
    {
        const char* room;
        QStringList lines;
        const char* floor;
    } cases[] = {
        { "r2",
            { "details: :  | ",
                "details: Meeting room: l1 l2 ls12 v1 | light 3, basicSensor 1, basicSwitch 0" },
            "f1" },
        { "r1", { "details: Office: l1 ms2 s11 | light 1, basicSensor 1, basicSwitch 1" }, "f1" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.room);
        log.take();
        const auto details = registry.getWith<app::RoomDetailsCubit>(QString::fromLatin1(row.room));
        log.watch(QStringLiteral("details"), *details, detailsLine);
        settle();

        EXPECT_EQ(log.linesStartingWith(QStringLiteral("details: ")), row.lines);
        EXPECT_EQ(details->getFloorOfRoom(details->state().room)->id(), QString::fromLatin1(row.floor));
        details->close();
    }
}

// A room no longer stored keeps its last details and has no floor.
TEST_F(RoomDetailsTest, ARemovedRoomKeepsItsDetails)
{
    const auto details = registry.getWith<app::RoomDetailsCubit>(QStringLiteral("r1"));
    settle();
    const app::RoomDetailsState before = details->state();

    removeRoomOnController("r1");
    reloadBuildings();
    settle();

    EXPECT_EQ(details->state(), before);
    EXPECT_EQ(details->getFloorOfRoom(before.room), std::nullopt);
}

} // namespace
