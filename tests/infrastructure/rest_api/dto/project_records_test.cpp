/*
 * Checks the project tree of floors, rooms and device positions, together with the project list
 * and the resource id answer. Golden rows cover reading, the text form and writing back, including
 * the defaults that stand in for absent keys; failure rows pin the path and wording of the errors.
 * The remaining tests build records directly to pin down equality, ordering and the extraction of
 * device ids. Projects, floors and rooms are equal when their ids match, so the golden texts are
 * what reveals a wrong value in their other fields.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/project_structure/project_list.h"
#include "infrastructure/rest_api/dto/responses/resource_id_response.h"

#include <gtest/gtest.h>

#include <algorithm>

using test::Failure;

namespace {

// Only id, name and type are required. An absent or null optional key becomes a plain default, 0
// or an empty text or list, and is then written out, so the output can hold more keys than the
// input. Unlike the nullable network settings, the record no longer knows afterwards whether the
// key was sent. The spaces around " Depot " must survive, as names are not trimmed.
TEST(ProjectRecords, Project)
{
    const test::Golden rows[] = {
        { "only the required keys: no floors, empty texts",
            R"({"type":"project","name":" Depot ","id":"p1"})",
            "Project(id: p1, name:  Depot , type: project, actionCount: 0, author: , description: , floors: "
            "[], number: , structureUrl: )",
            R"({"id":"p1","name":" Depot ","type":"project","actionCount":0,"author":"","description":"",)"
            R"("floors":[],"number":"","structureUrl":""})" },
        { "nulls read like absent keys",
            R"({"id":"p1","name":"D","type":"project","actionCount":null,"author":null,"floors":null})",
            "Project(id: p1, name: D, type: project, actionCount: 0, author: , description: , floors: [], "
            "number: , structureUrl: )",
            R"({"id":"p1","name":"D","type":"project","actionCount":0,"author":"","description":"",)"
            R"("floors":[],"number":"","structureUrl":""})" },
        // Floors keep the controller's array order (sort indexes 2, 0 here); whole numbers gain a fraction;
        // tags are dropped.
        { "whole tree",
            R"({"id":"p1","name":"Depot","type":"project","actionCount":3,"author":"Ana","description":"Hall",)"
            R"("number":"1a2b3c4d","structureUrl":"u","floors":[)"
            R"({"id":"f2","name":"Top","type":"floor","sortIndex":2,"tags":["x"],"rooms":[]},)"
            R"({"id":"f1","name":"Ground","type":"floor","sortIndex":0,"backgroundimage":"b","parentId":"p1",)"
            R"("rooms":[{"id":"r1","name":"Office","type":"room","sortIndex":1,"tags":["t"],)"
            R"("groupIds":["g1"],"geometry":{"baseareax":1,"baseareay":2,"height":2.5,"offsetx":-1,"offsety":0.5},)"
            R"("roomGeometry":[{"x":0,"y":0},{"x":4.25,"y":0},{"x":4.25,"y":3}],)"
            R"("devicePositions":[{"id":"d1","positionx":3,"positiony":1.5,"positionz":2,"rotationx":0,)"
            R"("rotationy":0,"rotationz":0,"typesId":4,"devices":["rest/devices/lights/l1"]}]}]}]})",
            "Project(id: p1, name: Depot, type: project, actionCount: 3, author: Ana, description: Hall, "
            "floors: [Floor(id: f2, name: Top, type: floor, actionCount: 0, sortIndex: 2, backgroundimage: , "
            "rooms: [], parentId: , structureUrl: , tags: [x]), Floor(id: f1, name: Ground, type: floor, "
            "actionCount: 0, sortIndex: 0, backgroundimage: b, rooms: [Room(id: r1, name: Office, type: "
            "room, "
            "geometry: Geometry(baseareax: 1.0, baseareay: 2.0, height: 2.5, offsetx: -1.0, offsety: 0.5), "
            "actionCount: 0, sortIndex: 1, devicePositions: [DevicePosition(id: d1, positionx: 3.0, "
            "positiony: 1.5, positionz: 2.0, rotationx: 0.0, rotationy: 0.0, rotationz: 0.0, typesId: 4, "
            "devices: [rest/devices/lights/l1])], parentId: , roomGeometry: [Vector(x: 0.0, y: 0.0), "
            "Vector(x: 4.25, y: 0.0), Vector(x: 4.25, y: 3.0)], structureUrl: , groupIds: [g1], tags: [t])], "
            "parentId: p1, structureUrl: , tags: [])], number: 1a2b3c4d, structureUrl: u)",
            R"({"id":"p1","name":"Depot","type":"project","actionCount":3,"author":"Ana","description":"Hall",)"
            R"("floors":[{"id":"f2","name":"Top","type":"floor","actionCount":0,"sortIndex":2,)"
            R"("backgroundimage":"","rooms":[],"parentId":"","structureUrl":""},)"
            R"({"id":"f1","name":"Ground","type":"floor","actionCount":0,"sortIndex":0,"backgroundimage":"b",)"
            R"("rooms":[{"id":"r1","name":"Office","type":"room","geometry":{"baseareax":1.0,"baseareay":2.0,)"
            R"("height":2.5,"offsetx":-1.0,"offsety":0.5},"actionCount":0,"sortIndex":1,"devicePositions":[)"
            R"({"id":"d1","positionx":3.0,"positiony":1.5,"positionz":2.0,"rotationx":0.0,"rotationy":0.0,)"
            R"("rotationz":0.0,"typesId":4,"devices":["rest/devices/lights/l1"]}],"parentId":"",)"
            R"("roomGeometry":[{"x":0.0,"y":0.0},{"x":4.25,"y":0.0},{"x":4.25,"y":3.0}],"structureUrl":"",)"
            R"("groupIds":["g1"]}],"parentId":"p1","structureUrl":""}],"number":"1a2b3c4d","structureUrl":"u"})" },
    };
    test::expectGoldens<dto::Project>(rows);

    // Null is no way round a required key: a null name fails just as a missing one would. The
    // action count 1.0 is refused although it is whole, because integer fields accept only JSON
    // integers. The reverse is allowed, as the tree above shows, where a baseareax of 1 is read as
    // 1.0. Errors inside a floor keep the path from the outermost record, as in
    // Project.floors[0].type.
    const test::FailureRow failures[] = {
        { "no id", R"({"name":"D","type":"project"})", Failure::type,
            "Project.id: expected a text, found nothing" },
        { "null name", R"({"id":"p","name":null,"type":"project"})", Failure::type,
            "Project.name: expected a text, found nothing" },
        { "fractional action count", R"({"id":"p","name":"D","type":"project","actionCount":1.0})",
            Failure::type, "Project.actionCount: expected an integer, found a real number" },
        { "floor that is no object", R"({"id":"p","name":"D","type":"project","floors":["f1"]})",
            Failure::type, "Project.floors[0]: expected an object, found a text" },
        { "floor without type", R"({"id":"p","name":"D","type":"project","floors":[{"id":"f","name":"F"}]})",
            Failure::type, "Project.floors[0].type: expected a text, found nothing" },
    };
    test::expectFailures<dto::Project>(failures);
}

// Covers the defaults of a room, above all its geometry, which is always written even when the
// input had none.
TEST(ProjectRecords, Room)
{
    // A bare key and value without enclosing braces, meant to be spliced into the room object
    // below. The zeros are spelled 0.0 because real numbers are written with a fraction, and the
    // comparison is on the exact text.
    const char* zeroGeometry = R"("geometry":{"baseareax":0.0,"baseareay":0.0,"height":0.0,"offsetx":0.0,)"
                               R"("offsety":0.0})";
    // Starts from a std::string because two plain character pointers cannot be joined with +. It
    // has to stay a named local, since the rows hold pointers into it. All three rows share it:
    // tags are not written, so even the room with tags a and b produces this same JSON.
    const std::string defaults = std::string(R"({"id":"r","name":"R","type":"room",)") + zeroGeometry
        + R"(,"actionCount":0,"sortIndex":0,"devicePositions":[],"parentId":"","roomGeometry":[],)"
          R"("structureUrl":"","groupIds":[]})";
    const char* defaultText
        = "Room(id: r, name: R, type: room, geometry: Geometry(baseareax: 0.0, baseareay: 0.0, "
          "height: 0.0, offsetx: 0.0, offsety: 0.0), actionCount: 0, sortIndex: 0, "
          "devicePositions: [], parentId: , roomGeometry: [], structureUrl: , groupIds: [], "
          "tags: [])";
    const test::Golden rows[] = {
        { "no geometry: all five values 0", R"({"id":"r","name":"R","type":"room"})", defaultText,
            defaults.c_str() },
        { "null geometry likewise", R"({"id":"r","name":"R","type":"room","geometry":null})", defaultText,
            defaults.c_str() },
        { "tags are read, never written", R"({"id":"r","name":"R","type":"room","tags":["a","b"]})",
            "Room(id: r, name: R, type: room, geometry: Geometry(baseareax: 0.0, baseareay: 0.0, height: "
            "0.0, "
            "offsetx: 0.0, offsety: 0.0), actionCount: 0, sortIndex: 0, devicePositions: [], parentId: , "
            "roomGeometry: [], structureUrl: , groupIds: [], tags: [a, b])",
            defaults.c_str() },
    };
    test::expectGoldens<dto::Room>(rows);

    // Geometry may be missing as a whole, but once an object is given its fields are required.
    // Leaving out height is therefore an error and does not fall back to 0. The zeros in that row
    // are integers and still pass as numbers, so the message names height and not an earlier
    // field. Tags are checked on reading even though they are never written.
    const test::FailureRow failures[] = {
        { "geometry without height",
            R"({"id":"r","name":"R","type":"room","geometry":{"baseareax":0,"baseareay":0,"offsetx":0,"offsety":0}})",
            Failure::type, "Room.geometry.height: expected a number, found nothing" },
        { "geometry that is no object", R"({"id":"r","name":"R","type":"room","geometry":[]})", Failure::type,
            "Room.geometry: expected an object, found an array" },
        { "corner given as text", R"({"id":"r","name":"R","type":"room","roomGeometry":[{"x":"1","y":0}]})",
            Failure::type, "Room.roomGeometry[0].x: expected a number, found a text" },
        { "null group id", R"({"id":"r","name":"R","type":"room","groupIds":[null]})", Failure::type,
            "Room.groupIds[0]: expected a text, found null" },
        { "tag that is no text", R"({"id":"r","name":"R","type":"room","tags":[1]})", Failure::type,
            "Room.tags[0]: expected a text, found an integer" },
    };
    test::expectFailures<dto::Room>(failures);
}

TEST(ProjectRecords, FloorDevicePositionListAndResourceId)
{
    // The keys arrive in reverse and are written in fixed order. As with rooms, the tag shows up
    // in the text form but not in the JSON, so reading the written floor again would lose it.
    test::expectGolden<dto::Floor>({ "floor with tags and no rooms",
        R"({"tags":["x"],"sortIndex":2,"type":"floor","name":"F","id":"f"})",
        "Floor(id: f, name: F, type: floor, actionCount: 0, sortIndex: 2, backgroundimage: , rooms: [], "
        "parentId: , structureUrl: , tags: [x])",
        R"({"id":"f","name":"F","type":"floor","actionCount":0,"sortIndex":2,"backgroundimage":"","rooms":[],)"
        R"("parentId":"","structureUrl":""})" });
    // Type number and devices may be absent and become 0 and an empty list. The coordinates come
    // in as integers and leave with a fraction, -1 as -1.0, while typesId stays an integer.
    test::expectGolden<dto::DevicePosition>({ "position without type and devices",
        R"({"id":"","positionx":-1,"positiony":-1,"positionz":0,"rotationx":0,"rotationy":0,"rotationz":0})",
        "DevicePosition(id: , positionx: -1.0, positiony: -1.0, positionz: 0.0, rotationx: 0.0, rotationy: "
        "0.0, "
        "rotationz: 0.0, typesId: 0, devices: [])",
        R"({"id":"","positionx":-1.0,"positiony":-1.0,"positionz":0.0,"rotationx":0.0,"rotationy":0.0,)"
        R"("rotationz":0.0,"typesId":0,"devices":[]})" });
    // An empty list is a valid answer. The absent event support is written as null here, not left
    // out.
    test::expectGolden<dto::ProjectList>({ "empty list", R"({"projects":[]})",
        "ProjectList(projects: [], eventSupport: null)", R"({"projects":[],"eventSupport":null})" });
    test::expectGolden<dto::ResourceIdResponse>({ "new id", R"({"resourceId":"f9"})",
        "ResourceIdResponse(resourceId: f9)", R"({"resourceId":"f9"})" });

    // The three rotations are required, in contrast to typesId. Being optional does not make
    // typesId lenient, though: a missing one becomes 0, but 2.0 is still refused as a real number.
    const test::FailureRow positionFailures[] = {
        { "no rotation",
            R"({"id":"d","positionx":0,"positiony":0,"positionz":0,"rotationx":0,"rotationy":0})",
            Failure::type, "DevicePosition.rotationz: expected a number, found nothing" },
        { "fractional type number",
            R"({"id":"d","positionx":0,"positiony":0,"positionz":0,"rotationx":0,"rotationy":0,"rotationz":0,)"
            R"("typesId":2.0})",
            Failure::type, "DevicePosition.typesId: expected an integer, found a real number" },
    };
    test::expectFailures<dto::DevicePosition>(positionFailures);
    // The projects key must be present, while a project's own floors may be missing. An answer
    // without it is thus an error and is not mistaken for an empty list.
    test::expectFailure<dto::ProjectList>({ "no projects", R"({"eventSupport":{"active":true}})",
        Failure::type, "ProjectList.projects: expected an array, found nothing" });
}

// Equality answers "is this the same object?", not "is the content unchanged?". Code that needs to
// notice a renamed floor or a changed sort index cannot rely on == and has to compare those fields
// itself.
TEST(ProjectRecords, ProjectsFloorsAndRoomsAreEqualByIdOnly)
{
    const dto::Floor floor { .id = QStringLiteral("f"), .name = QStringLiteral("Ground"), .sortIndex = 0 };
    const dto::Floor renamed { .id = QStringLiteral("f"), .name = QStringLiteral("Top"), .sortIndex = 3 };
    const dto::Floor other { .id = QStringLiteral("g"), .name = QStringLiteral("Ground"), .sortIndex = 0 };
    EXPECT_EQ(floor, renamed);
    // Hash containers need equal keys to have equal hashes. Since equality looks only at the id,
    // the hash must not take in the name or the sort index, or a renamed floor would no longer be
    // found in a QSet or QHash.
    EXPECT_EQ(qHash(floor), qHash(renamed));
    EXPECT_NE(floor, other);

    const dto::Room room { .id = QStringLiteral("r"), .name = QStringLiteral("A") };
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas between the initializers would otherwise split the macro argument.
    EXPECT_EQ(room, (dto::Room { .id = QStringLiteral("r"), .name = QStringLiteral("B"), .sortIndex = 1 }));
    EXPECT_NE(room, (dto::Room { .id = QStringLiteral("s"), .name = QStringLiteral("A") }));

    // One project has a floor and the other none, but an author instead; they are equal because
    // both ids are p. The list comparison below inherits this: its elements are compared as
    // projects, so lists with the same ids match even when the trees beneath them differ.
    const dto::Project project { .id = QStringLiteral("p"), .floors = { floor } };
    EXPECT_EQ(project, (dto::Project { .id = QStringLiteral("p"), .author = QStringLiteral("x") }));
    EXPECT_EQ((dto::ProjectList { .projects = { project } }),
        (dto::ProjectList { .projects = { dto::Project { .id = QStringLiteral("p") } } }));

    // Positions, by contrast, compare every field.
    const dto::DevicePosition position { .id = QStringLiteral("d"), .positionx = 1 };
    // The id is the same and only positionx differs, 1 against 1.5.
    EXPECT_NE(position, (dto::DevicePosition { .id = QStringLiteral("d"), .positionx = 1.5 }));
    // Here id and positionx both match, so only the devices list can make the two unequal.
    EXPECT_NE(position,
        (dto::DevicePosition {
            .id = QStringLiteral("d"), .positionx = 1, .devices = { QStringLiteral("x") } }));
}

TEST(ProjectRecords, FloorsAndRoomsSortBySortIndex)
{
    QList<dto::Floor> floors { { .id = QStringLiteral("c"), .sortIndex = 2 },
        { .id = QStringLiteral("a"), .sortIndex = 0 }, { .id = QStringLiteral("b"), .sortIndex = 1 } };
    // The comparator has to be a strict "less than", hence < 0 and not <= 0, which would break the
    // ordering the sort relies on. Indexes 2, 0, 1 come out as 0, 1, 2, giving the ids a, b, c.
    // The stable sort keeps floors with equal indexes in the order they arrived. Reading does not
    // sort, so a caller who wants this order has to sort the floors itself.
    std::ranges::stable_sort(floors, [](const auto& x, const auto& y) { return x.compareTo(y) < 0; });
    QStringList ids;
    for (const dto::Floor& floor : floors)
        ids.append(floor.id);
    EXPECT_EQ(ids, (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));

    // Only the sign of compareTo() is checked, so callers should not expect exactly -1 or 1.
    // Negative indexes are valid and come before 0.
    const dto::Room first { .sortIndex = -1 };
    const dto::Room second { .sortIndex = 7 };
    EXPECT_LT(first.compareTo(second), 0);
    EXPECT_GT(second.compareTo(first), 0);
    // An equal index must give exactly 0, which leaves the order of such rooms to the sort.
    EXPECT_EQ(second.compareTo(second), 0);
}

TEST(ProjectRecords, DeviceIdsAreTheTextAfterTheLastSlash)
{
    // An entry without a slash is taken whole, so bare stays bare. Nothing follows the last slash
    // in trailing/, so its id is empty, as is that of an empty entry.
    const dto::DevicePosition position { .devices
        = { QStringLiteral("rest/devices/lights/l1"), QStringLiteral("rest/devices/controls/sensors/s-2"),
            QStringLiteral("bare"), QStringLiteral("trailing/"), QString() } };
    // Empty ids are kept, not skipped: five entries give five ids, and each id stays at the index
    // of its device path. Callers therefore have to be ready for empty ids. QString treats null
    // and empty as equal, so this check does not tell the two apart.
    EXPECT_EQ(position.deviceIds(),
        (QStringList {
            QStringLiteral("l1"), QStringLiteral("s-2"), QStringLiteral("bare"), QString(), QString() }));
}

} // namespace
