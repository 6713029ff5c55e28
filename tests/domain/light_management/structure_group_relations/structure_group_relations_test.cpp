#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "support/light_management/device_position_builder.h"
#include "support/light_management/id_set.h"
#include "support/light_management/memory_repositories.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

using namespace domain;
using test::light_management::ids;
using test::light_management::MemoryBuildingRepository;
using test::light_management::MemoryGroupRepository;
using test::light_management::position;

namespace {

Room room(const char* id, foundation::OrderedSet<DevicePosition> positions)
{
    return Room(QString::fromUtf8(id), Name::withoutValidation(QString::fromUtf8(id)), RoomGeometry(),
        std::move(positions));
}

Building building(const char* id, QList<Floor> floors)
{
    return Building(QString::fromUtf8(id), QString(), Name(), QString(), QString(), std::move(floors));
}

Group group(
    const char* id, foundation::OrderedSet<QString> lights, foundation::OrderedSet<QString> sensors = {})
{
    return Group(Group::Fields { .id = QString::fromUtf8(id),
        .name = GroupName::withoutValidation(QString::fromUtf8(id)),
        .lightIds = lights,
        .sensorIds = sensors });
}

QStringList groupIds(const foundation::OrderedSet<Group>& groups)
{
    QStringList out;
    for (const Group& held : groups)
        out.append(held.id());
    return out;
}

// room id: group ids, one entry per room in map order.
QString relationText(const RoomGroups& relations)
{
    QStringList entries;
    for (const auto& [related, groups] : relations)
        entries.append(related.id() + u':' + groupIds(*groups).join(u','));
    return entries.join(u' ');
}

// room id: group ids, one entry per room id in map order.
QString byIdText(const GroupsByRoomId& groups)
{
    QStringList entries;
    for (const auto& [id, held] : groups)
        entries.append(id + u':' + groupIds(*held).join(u','));
    return entries.join(u' ');
}

class StructureGroupRelationsTest : public ::testing::Test
{
protected:
    StructureGroupRelationsTest()
    {
        // a: a light and, on its virtual position, a sensor; b: a sensor; c: nothing; d: a position without
        // devices.
        buildings->setState({ building("b1",
                                  { Floor(QStringLiteral("f1"), Name(),
                                      { room("a",
                                            { position("p1", { 1, 1 }, ids({ "l1" })),
                                                position("v", { -1, -1 }, ids({ "s9" })) }),
                                          room("b", { position("p2", { 2, 2 }, ids({ "s1" })) }) }) }),
            building("b2",
                { Floor(QStringLiteral("f2"), Name(),
                    { room("c", {}), room("d", { position("p3", { 3, 3 }, {}) }) }) }) });
        // g1 spans rooms a and b; g2 lies in no room; g3 sits on a's virtual position.
        groups->setState({ group("g1", ids({ "l1" }), ids({ "s1" })), group("g2", ids({ "x" })),
            group("g3", {}, ids({ "s9" })) });
    }

    std::shared_ptr<MemoryBuildingRepository> buildings = std::make_shared<MemoryBuildingRepository>();
    std::shared_ptr<MemoryGroupRepository> groups = std::make_shared<MemoryGroupRepository>();
};

TEST_F(StructureGroupRelationsTest, GroupsOfEveryRoom)
{
    StructureGroupRelations relations(buildings, groups);
    EXPECT_EQ(relationText(relations.state()), "a:g1,g3 b:g1 c: d:");
    EXPECT_EQ(groupIds(relations.getGroups(QStringLiteral("a"))), (QStringList { "g1", "g3" }));
    EXPECT_TRUE(relations.getGroups(QStringLiteral("d")).isEmpty());
    EXPECT_TRUE(relations.getGroups(QStringLiteral("unknown")).isEmpty());
    EXPECT_EQ(groupIds(relations.getGroupsWithoutRooms()), (QStringList { "g2" }));
    EXPECT_EQ(byIdText(*relations.groupsByRoomId()), "a:g1,g3 b:g1 c: d:");
    relations.dispose();
}

// The map by room id is made once per publication and shared: one held from before a change keeps what it
// showed, a read after the change shows the new relations.
TEST_F(StructureGroupRelationsTest, MapByRoomIdFollowsEachPublication)
{
    StructureGroupRelations relations(buildings, groups);
    const auto before = relations.groupsByRoomId();
    EXPECT_EQ(&*relations.groupsByRoomId(), &*before);

    groups->add(group("g2", ids({ "l1" })));

    EXPECT_EQ(byIdText(*before), "a:g1,g3 b:g1 c: d:");
    EXPECT_EQ(byIdText(*relations.groupsByRoomId()), "a:g1,g3,g2 b:g1 c: d:");
    EXPECT_EQ(groupIds(relations.getGroups(QStringLiteral("a"))), (QStringList { "g1", "g3", "g2" }));
    relations.dispose();
}

// Two rooms of one id (two buildings that disagree): both have an entry, the look-ups answer the first.
TEST_F(StructureGroupRelationsTest, RoomIdTwiceAnswersTheFirstRoom)
{
    buildings->add(building("b3", { Floor(QStringLiteral("f3"), Name(), { room("b", {}) }) }));
    StructureGroupRelations relations(buildings, groups);
    EXPECT_EQ(relationText(relations.state()), "a:g1,g3 b:g1 c: d: b:");
    EXPECT_EQ(byIdText(*relations.groupsByRoomId()), "a:g1,g3 b:g1 c: d:");
    EXPECT_EQ(groupIds(relations.getGroups(QStringLiteral("b"))), (QStringList { "g1" }));
    relations.dispose();
}

TEST_F(StructureGroupRelationsTest, FollowsBothRepositories)
{
    StructureGroupRelations relations(buildings, groups);
    int published = 0;
    const foundation::DisposeHandler stop
        = relations.addListener([&published](const RoomGroups&) { ++published; }, false);

    // A device placed in room c brings g2 there.
    const Building withDevice
        = buildings->getById(QStringLiteral("c"))->addDevicesToRoom(QStringLiteral("c"), ids({ "x" }));
    buildings->add(withDevice);
    EXPECT_EQ(relationText(relations.state()), "a:g1,g3 b:g1 c:g2 d:");
    EXPECT_TRUE(relations.getGroupsWithoutRooms().isEmpty());

    // A light of room b joins g3.
    groups->add(group("g3", ids({ "s1" }), ids({ "s9" })));
    EXPECT_EQ(relationText(relations.state()), "a:g1,g3 b:g1,g3 c:g2 d:");
    EXPECT_EQ(published, 2);

    relations.dispose();
    groups->setState({});
    EXPECT_EQ(published, 2) << "no recomputation after dispose";
    stop();
}

// A change that moves no group into or out of a room is not published: every watcher of the relations
// (the floor plan, the structure filter with its scene reads) would work through the whole installation.
TEST_F(StructureGroupRelationsTest, PublishesOnlyChangedRelations)
{
    struct Row
    {
        const char* change;
        std::function<void(MemoryBuildingRepository&, MemoryGroupRepository&)> apply;
        int published;
        QStringList groupsOfA;
    };
    const std::vector<Row> rows {
        { "building renamed",
            [](MemoryBuildingRepository& b, MemoryGroupRepository&) {
                b.add(b.getById(QStringLiteral("b1"))
                          ->copyWith({ .name = Name::withoutValidation(QStringLiteral("n")) }));
            },
            0, { "g1", "g3" } },
        { "group without a room gains a device elsewhere",
            [](MemoryBuildingRepository&, MemoryGroupRepository& g) {
                g.add(group("g2", ids({ "x", "y" })));
            },
            0, { "g1", "g3" } },
        { "room renamed",
            [](MemoryBuildingRepository& b, MemoryGroupRepository&) {
                b.add(b.getById(QStringLiteral("c"))
                          ->renameRoom(QStringLiteral("c"), Name::withoutValidation(QStringLiteral("k"))));
            },
            1, { "g1", "g3" } },
        { "group joins a room",
            [](MemoryBuildingRepository&, MemoryGroupRepository& g) { g.add(group("g2", ids({ "l1" }))); }, 1,
            { "g1", "g3", "g2" } },
    };
    for (const Row& row : rows) {
        const auto rowBuildings = std::make_shared<MemoryBuildingRepository>();
        rowBuildings->setState(buildings->state());
        const auto rowGroups = std::make_shared<MemoryGroupRepository>();
        rowGroups->setState(groups->state());
        StructureGroupRelations relations(rowBuildings, rowGroups);
        int published = 0;
        const foundation::DisposeHandler stop
            = relations.addListener([&published](const RoomGroups&) { ++published; }, false);

        row.apply(*rowBuildings, *rowGroups);

        EXPECT_EQ(published, row.published) << row.change;
        EXPECT_EQ(groupIds(relations.getGroups(QStringLiteral("a"))), row.groupsOfA) << row.change;
        relations.dispose();
        stop();
    }
}

TEST_F(StructureGroupRelationsTest, WithoutBuildingsEveryGroupLiesInNoRoom)
{
    buildings->setState({});
    StructureGroupRelations relations(buildings, groups);
    EXPECT_EQ(relations.state().size(), 0u);
    EXPECT_EQ(groupIds(relations.getGroupsWithoutRooms()), (QStringList { "g1", "g2", "g3" }));
    relations.dispose();
}

} // namespace
