/*
 * Tests the client that reads and writes projects, floors and rooms. Small builders make the
 * records, and the table pairs each operation with the request it must send and the id or error it
 * must give. The expected bodies come from the same builders through jsonOf, so a changed builder
 * changes both sides at once. The fixture tests then use the controller's memory across several
 * calls: what was created is listed, and an update leaves the stored floors as they were.
 */
#include "client_exchange.h"

#include "infrastructure/rest_api/rest_api/rest_uri.h"
#include "support/run_task.h"

#include <gmock/gmock.h>

namespace {

using domain::CommunicationError;
using test::ClientExchangeTest;
using test::Clients;
using test::ExchangeCase;
using test::reply;

// The ids p1, f2, r3 and d4 set in these builders reappear in the paths and queries below and have
// to be changed together with them.
dto::Project project()
{
    dto::Project hall;
    hall.id = QStringLiteral("p1");
    hall.name = QStringLiteral("Hall");
    hall.type = QStringLiteral("building");
    return hall;
}

dto::Floor floor()
{
    dto::Floor ground;
    ground.id = QStringLiteral("f2");
    ground.name = QStringLiteral("Ground");
    ground.type = QStringLiteral("floor");
    return ground;
}

// Holds one position, so that a room's body is tested with a nested list that is not empty.
dto::Room room()
{
    dto::Room office;
    office.id = QStringLiteral("r3");
    office.name = QStringLiteral("Office");
    office.type = QStringLiteral("room");
    dto::DevicePosition position;
    position.id = QStringLiteral("d4");
    office.devicePositions.append(position);
    return office;
}

// Two floors, the upper one with a room: a project's floors are encoded apart and must keep their order.
dto::Project projectWithFloors()
{
    // Built from the single-record builders, with the upper floor given its own id, name and
    // sortIndex; the ground floor comes first and has no rooms added.
    dto::Project hall = project();
    dto::Floor upper = floor();
    upper.id = QStringLiteral("f3");
    upper.name = QStringLiteral("Upper");
    upper.sortIndex = 1;
    upper.rooms = { room() };
    hall.floors = { floor(), upper };
    return hall;
}

// The same with names beyond ASCII around and in the floors, whose texts are put into the project's apart.
dto::Project projectWithFloorsOfOtherLetters()
{
    dto::Project hall = projectWithFloors();
    // These letters take more than one byte in UTF-8, ß two and € three, so a count of characters
    // taken for a count of bytes would garble the joined body.
    hall.name = QStringLiteral("Halle Süd – Ost");
    hall.floors[0].name = QStringLiteral("Erdgeschoß");
    hall.floors[1].name = QStringLiteral("Étage €");
    return hall;
}

// Encodes the whole record in one go, without spaces. As the expected body it checks that the
// client sends exactly this text, even where it encodes the floors separately; it does not check
// the record's encoding itself.
template <typename Record> QByteArray jsonOf(const Record& record)
{
    return QByteArray::fromStdString(dto::toJson(record).dump());
}

const QString projectPath = QStringLiteral("rest/devices/structures/p1");
const QString floorPath = QStringLiteral("rest/devices/structures/p1/f2");
const QString roomPath = QStringLiteral("rest/devices/structures/p1/f2/r3");
// n9 differs from the ids in the records, so a result of "n9" proves that the id was taken from
// the answer.
const QByteArray createdAnswer = R"({"resourceId":"n9"})";

auto createRoom = [](Clients& c) {
    return test::textOf(c.structure.createRoom(QStringLiteral("p1"), QStringLiteral("f2"), room()));
};

// A creation is posted to the path of the parent, an update or deletion goes to the object's own
// path: a new floor to p1, a changed one to p1/f2. A creation gives the id from the answer, and an
// answer without resourceId is an error that is also published. An update gives the id it was
// addressed to.
INSTANTIATE_TEST_SUITE_P(Structure, ClientExchangeTest,
    ::testing::Values(ExchangeCase { "all_projects_none",
                          [](Clients& c) { return test::textOf(c.structure.getAllProjects()); }, std::nullopt,
                          "GET", "rest/devices/structures/", "", "[]", {} },
        ExchangeCase { "project",
            [](Clients& c) { return test::textOf(c.structure.getProject(QStringLiteral("p1"))); },
            test::SimulatedReply { 200, jsonOf(project()) }, "GET", projectPath, "",
            "Project(id: p1, name: Hall", {} },
        ExchangeCase { "project_missing",
            [](Clients& c) { return test::textOf(c.structure.getProject(QStringLiteral("p1"))); },
            std::nullopt, "GET", projectPath, "", "DomainErrorException(DomainError.wrongConfiguration)",
            {} },
        ExchangeCase { "project_created",
            [](Clients& c) { return test::textOf(c.structure.createProject(project())); }, std::nullopt,
            "POST", "rest/devices/structures/", jsonOf(project()), "\"p1\"", {} },
        ExchangeCase { "project_updated_returns_given_id",
            [](Clients& c) {
                // The answer names "other" on purpose: the result must still be the p1 passed in.
                return test::textOf(c.structure.updateProject(QStringLiteral("p1"), project()));
            },
            reply(200, R"({"resourceId":"other"})"), "PUT", projectPath, jsonOf(project()), "\"p1\"", {} },
        ExchangeCase { "project_with_floors_updated",
            [](Clients& c) {
                // The expected body is the project encoded in one piece, so the client's joined
                // text must match it byte for byte, floors in order.
                return test::textOf(c.structure.updateProject(QStringLiteral("p1"), projectWithFloors()));
            },
            reply(200), "PUT", projectPath, jsonOf(projectWithFloors()), "\"p1\"", {} },
        ExchangeCase { "project_with_floors_of_other_letters_updated",
            [](Clients& c) {
                return test::textOf(
                    c.structure.updateProject(QStringLiteral("p1"), projectWithFloorsOfOtherLetters()));
            },
            reply(200), "PUT", projectPath, jsonOf(projectWithFloorsOfOtherLetters()), "\"p1\"", {} },
        ExchangeCase { "project_update_refused",
            [](Clients& c) {
                return test::textOf(c.structure.updateProject(QStringLiteral("p1"), project()));
            },
            reply(500), "PUT", projectPath, jsonOf(project()),
            "DomainErrorException(DomainError.technicalError)", {} },
        ExchangeCase { "project_deleted",
            [](Clients& c) { return test::textOf(c.structure.deleteProject(QStringLiteral("p1"))); },
            reply(200), "DELETE", projectPath, "", "done", {} },
        ExchangeCase { "floor_created",
            [](Clients& c) { return test::textOf(c.structure.createFloor(QStringLiteral("p1"), floor())); },
            reply(200, createdAnswer), "POST", projectPath, jsonOf(floor()), "\"n9\"", {} },
        ExchangeCase { "floor_updated_on_its_own_id",
            [](Clients& c) { return test::textOf(c.structure.updateFloor(QStringLiteral("p1"), floor())); },
            reply(200), "PUT", floorPath, jsonOf(floor()), "\"f2\"", {} },
        ExchangeCase { "floor_deleted",
            [](Clients& c) {
                return test::textOf(c.structure.deleteFloor(QStringLiteral("p1"), QStringLiteral("f2")));
            },
            reply(200), "DELETE", floorPath, "", "done", {} },
        ExchangeCase { "room_created", createRoom, reply(200, createdAnswer), "POST", floorPath,
            jsonOf(room()), "\"n9\"", {} },
        ExchangeCase { "room_created_without_id", createRoom, reply(200, R"({"id":"n9"})"), "POST", floorPath,
            jsonOf(room()), "DomainErrorException(DomainError.wrongObjectType)",
            { CommunicationError::unknown } },
        ExchangeCase { "room_updated_on_its_own_id",
            [](Clients& c) {
                // The room's id is not passed separately; the r3 in the path comes from the
                // record.
                return test::textOf(
                    c.structure.updateRoom(QStringLiteral("p1"), QStringLiteral("f2"), room()));
            },
            reply(200), "PUT", roomPath, jsonOf(room()), "\"r3\"", {} },
        ExchangeCase { "room_deleted",
            [](Clients& c) {
                return test::textOf(
                    c.structure.deleteRoom(QStringLiteral("p1"), QStringLiteral("f2"), QStringLiteral("r3")));
            },
            reply(200), "DELETE", roomPath, "", "done", {} },
        ExchangeCase { "device_position_deleted",
            [](Clients& c) {
                // A position has no path of its own here: the request goes to its room, with the
                // position's id in the query.
                return test::textOf(c.structure.deleteDevicePosition(
                    QStringLiteral("p1"), QStringLiteral("f2"), QStringLiteral("r3"), QStringLiteral("d4")));
            },
            reply(200), "DELETE", roomPath + QStringLiteral("?devicePositionId=d4"), "", "done", {} }),
    test::caseName);

using StructureClientTest = test::ClientsFixture;

// A project written by the client comes back in the list, under the id the creation answered.
TEST_F(StructureClientTest, CreatedProjectIsListed)
{
    const auto created = test::runTask(clients.structure.createProject(project()));
    // Fatal, because the value is dereferenced further down.
    ASSERT_TRUE(created.value.has_value());

    const auto listed = test::runTask(clients.structure.getAllProjects());

    ASSERT_TRUE(listed.value.has_value());
    ASSERT_EQ(listed.value->size(), 1);
    // Compared with the id the creation gave, not with p1, so the test does not depend on which of
    // the two the controller stores.
    EXPECT_EQ(listed.value->front().id, *created.value);
    EXPECT_EQ(listed.value->front().name, QStringLiteral("Hall"));
}

// A project's update changes its own fields and leaves the stored floors alone, whatever the names hold
// that look like the text's brackets and quotes.
TEST_F(StructureClientTest, ProjectUpdateKeepsStoredFloors)
{
    const auto created = test::runTask(clients.structure.createProject(projectWithFloors()));
    ASSERT_TRUE(created.value.has_value());
    // The update differs from the stored project in three ways: the project's name, the first
    // floor's name and the missing upper floor. Only the first may take effect.
    dto::Project renamed = projectWithFloors();
    // Quotes, a backslash and unbalanced brackets inside the names would mislead code that looks
    // for the end of the floors by these characters alone.
    renamed.name = QStringLiteral(R"(Hall "B" ]}, \ {[)");
    renamed.floors.front().name = QStringLiteral(R"(Ground "]}")");
    renamed.floors.pop_back();

    // The outcome is not looked at here; a failed update would show below, where the stored name
    // must be the new one.
    test::runTask(clients.structure.updateProject(*created.value, renamed));
    const auto stored = test::runTask(clients.structure.getProject(*created.value));

    ASSERT_TRUE(stored.value.has_value());
    EXPECT_EQ(stored.value->name, renamed.name);
    // Built from the original floors instead of from renamed, so the comparison of whole records
    // fails if the floor's new name or the removal of the upper floor got through.
    dto::Project expected = projectWithFloors();
    expected.id = *created.value;
    expected.name = renamed.name;
    EXPECT_EQ(*stored.value, expected);
}

// An update of a floor or room without an id would address its parent: it is refused before sending.
TEST_F(StructureClientTest, UpdateWithoutIdSendsNothing)
{
    // Without f2 the path would end at p1, which is the project's own address, and the PUT would
    // hit the project.
    dto::Floor unsaved = floor();
    unsaved.id.clear();

    // The exception has to leave this expression itself, whereas one thrown inside a running task
    // would be held in the outcome.
    EXPECT_THROW(
        test::runTask(clients.structure.updateFloor(QStringLiteral("p1"), unsaved)), infra::EmptyIdError);
    // The exception alone does not show when it was thrown; the empty list proves that no request
    // went out first.
    EXPECT_TRUE(controller->requests().isEmpty());
}

} // namespace
