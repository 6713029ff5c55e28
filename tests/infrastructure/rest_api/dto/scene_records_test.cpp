/*
 * Checks the scene and scene caller records against exact text forms, written JSON and failure
 * messages. Each list is read from an object with its keys out of order or missing, which shows
 * the defaults and the fixed output order. Callers are tested both through the union, where the
 * type selects the variant, and as a single SwitchCaller, where it does not.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/scene_callers/scene_caller_list.h"
#include "infrastructure/rest_api/dto/scenes/scene_list.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

dto::Json parseScene(const char* text)
{
    return dto::Json::parse(text);
}

// Nothing is required at the top level of a scene list: missing lists become empty, the count
// becomes -1, and a missing, null or empty last scene gives the same record with empty texts.
TEST(SceneRecords, SceneList)
{
    const char* emptyText = "SceneList(scenes: [], lastScene: LastScene(id: , datetime: ), sceneCount: -1, "
                            "defaultScenes: [])";
    const char* emptyWritten
        = R"({"scenes":[],"lastScene":{"id":"","datetime":""},"sceneCount":-1,"defaultScenesList":[]})";
    // The JSON key is defaultScenesList, although the text form prints defaultScenes. In the same
    // way, a scene's tags are printed as tagList. Failure paths use the JSON key.
    const test::Golden rows[] = {
        { "empty", "{}", emptyText, emptyWritten },
        { "null last scene", R"({"lastScene":null})", emptyText, emptyWritten },
        { "empty last scene", R"({"lastScene":{}})", emptyText, emptyWritten },
        { "full",
            R"({"defaultScenesList":["s1"],"sceneCount":2,"lastScene":{"datetime":"2026-12-14 10:00",)"
            R"("id":"s2"},"scenes":[{"tags":["icon=sun"],"name":"Bright","id":"s1"},{"name":"Off",)"
            R"("id":"s2"}]})",
            "SceneList(scenes: [Scene(id: s1, name: Bright, tagList: [icon=sun]), Scene(id: s2, name: Off, "
            "tagList: [])], lastScene: LastScene(id: s2, datetime: 2026-12-14 10:00), sceneCount: 2, "
            "defaultScenes: [s1])",
            R"({"scenes":[{"id":"s1","name":"Bright","tags":["icon=sun"]},{"id":"s2","name":"Off","tags":[]}],)"
            R"("lastScene":{"id":"s2","datetime":"2026-12-14 10:00"},"sceneCount":2,"defaultScenesList":["s1"]})" },
    };
    test::expectGoldens<dto::SceneList>(rows);

    // The defaults stop at the top level: a scene inside the list must have its name. One bad
    // element fails the whole list, and the path gives its position, counted from 0.
    const test::FailureRow failures[] = {
        { "scene without name", R"({"scenes":[{"id":"s"}]})", Failure::type,
            "SceneList.scenes[0].name: expected a text, found nothing" },
        { "default scene that is a number", R"({"defaultScenesList":["s1",2]})", Failure::type,
            "SceneList.defaultScenesList[1]: expected a text, found an integer" },
        { "last scene that is a text", R"({"lastScene":"s1"})", Failure::type,
            "SceneList.lastScene: expected an object, found a text" },
    };
    test::expectFailures<dto::SceneList>(failures);
}

// tags() is a view derived from the raw list. "x" has no equals sign and yields no entry, and icon
// occurs twice, so its last value b wins and one entry remains. Writing uses the raw list, so the
// three texts come back unchanged.
TEST(SceneRecords, SceneTags)
{
    const dto::Scene scene
        = dto::fromJson<dto::Scene>(parseScene(R"({"id":"s","name":"n","tags":["icon=a","x","icon=b"]})"));
    // Has to stop the test on a wrong size, because the next line looks up the icon entry without
    // checking that it exists.
    ASSERT_EQ(scene.tags().size(), 1u);
    EXPECT_EQ(scene.tags().at(u"icon"_qs).value, u"b"_qs);
    EXPECT_EQ(dto::toJson(scene).dump(), R"({"id":"s","name":"n","tags":["icon=a","x","icon=b"]})");
    EXPECT_TRUE(dto::fromJson<dto::Scene>(parseScene(R"({"id":"s","name":"n"})")).tags().isEmpty());
}

// The name has no .switchcaller suffix because a sensor caller is read as the plain variant. The
// url is empty since the input has no such key.
constexpr const char* plainText = "SceneCaller(active: true, id: c2, name: Motion, type: "
                                  "SceneCallerType.sensorcaller, url: )";

// Only the type switchcaller leads to the variant with devices and scenes, which become empty
// lists when absent. A sensor caller takes the plain variant, which has no place for devices, so
// those in the input are lost on writing. A missing type also gives the plain variant and is
// written out as unknownType.
TEST(SceneCallerRecords, UnionReader)
{
    const test::Golden rows[] = {
        { "switch caller without devices or scenes",
            R"({"type":"switchcaller","name":"Buttons","id":"c1","active":false})",
            "SceneCaller.switchcaller(active: false, id: c1, name: Buttons, type: "
            "SceneCallerType.switchcaller, "
            "url: , devices: [], scenes: [])",
            R"({"active":false,"id":"c1","name":"Buttons","type":"switchcaller","url":"","devices":[],)"
            R"("scenes":[]})" },
        { "switch caller with devices and scenes",
            R"({"active":true,"id":"c1","name":"B","type":"switchcaller","url":"rest/c1","devices":[{"id":"sw1",)"
            R"("type":"switch","name":"Left","url":"rest/sw1"}],"scenes":[{"id":"s1","name":"On","url":"rest/s1"}]})",
            "SceneCaller.switchcaller(active: true, id: c1, name: B, type: SceneCallerType.switchcaller, "
            "url: "
            "rest/c1, devices: [SceneCallerDevice(id: sw1, type: switch, name: Left, url: rest/sw1)], "
            "scenes: "
            "[SceneCallerScene(id: s1, name: On, url: rest/s1)])",
            R"({"active":true,"id":"c1","name":"B","type":"switchcaller","url":"rest/c1","devices":[{"id":"sw1",)"
            R"("type":"switch","name":"Left","url":"rest/sw1"}],"scenes":[{"id":"s1","name":"On","url":"rest/s1"}]})" },
        { "sensor caller drops its devices",
            R"({"active":true,"id":"c2","name":"Motion","type":"sensorcaller","devices":[{"id":"x"}]})",
            plainText, R"({"active":true,"id":"c2","name":"Motion","type":"sensorcaller","url":""})" },
        { "no type", R"({"active":true,"id":"c3","name":"App"})",
            "SceneCaller(active: true, id: c3, name: App, type: SceneCallerType.unknownType, url: )",
            R"({"active":true,"id":"c3","name":"App","type":"unknownType","url":""})" },
    };
    test::expectGoldens<dto::SceneCaller>(rows);

    // The plain variant is no refuge for unknown types: doorbell fails because type is an enum
    // field with a fixed table. The url is required for a device, although a caller without one
    // reads as an empty text. The path says SceneCaller even when the switch variant was chosen.
    const test::FailureRow failures[] = {
        { "unknown type", R"({"active":true,"id":"c","name":"n","type":"doorbell"})", Failure::enumArgument,
            "`doorbell` is not one of the supported values: switchcaller, sensorcaller, appcaller, "
            "unknownType" },
        { "type that is a number", R"({"active":true,"id":"c","name":"n","type":3})", Failure::enumArgument,
            "`3` is not one of the supported values: switchcaller, sensorcaller, appcaller, unknownType" },
        { "device without url",
            R"({"active":true,"id":"c","name":"n","type":"switchcaller","devices":[{"id":"d","type":"t","name":"n"}]})",
            Failure::type, "SceneCaller.devices[0].url: expected a text, found nothing" },
        { "no active", R"({"id":"c","name":"n"})", Failure::type,
            "SceneCaller.active: expected a bool, found nothing" },
    };
    test::expectFailures<dto::SceneCaller>(failures);
    // Reading the variant directly gives the same message as the union, so the check of the type
    // does not depend on going through the union.
    test::expectFailures<dto::SwitchCaller>({ { "unknown type read singly",
        R"({"active":true,"id":"c","name":"n","type":"doorbell"})", Failure::enumArgument,
        "`doorbell` is not one of the supported values: switchcaller, sensorcaller, appcaller, "
        "unknownType" } });
}

TEST(SceneCallerRecords, ReadSinglyEveryCallerIsASwitchCaller)
{
    const dto::Json sensorCaller
        = parseScene(R"({"active":true,"id":"c2","name":"Motion","type":"sensorcaller"})");
    // Read directly, the record accepts any type in the enum's table and does not insist on
    // switchcaller. The missing devices become an empty list.
    const dto::SwitchCaller single = dto::fromJson<dto::SwitchCaller>(sensorCaller);
    EXPECT_EQ(single.type, dto::SceneCallerType::sensorcaller);
    EXPECT_TRUE(single.devices.isEmpty());
    const dto::SceneCaller viaUnion = dto::fromJson<dto::SceneCaller>(sensorCaller);
    EXPECT_TRUE(std::holds_alternative<dto::PlainSceneCaller>(viaUnion));
    // The same JSON gives unequal values on the two routes: wrapping single keeps the SwitchCaller
    // alternative, while the union reader chose PlainSceneCaller. Code that compares callers has
    // to read them the same way.
    EXPECT_NE(viaUnion, dto::SceneCaller(single));
}

// callerCount is required and appears as moduleCount in the text form; the list and the map
// default to empty. The map's key in the JSON is itself a path with slashes, and so are its
// entries' keys, which are kept as they are. The count is taken from the input, not computed from
// the callers.
TEST(SceneCallerRecords, List)
{
    const test::Golden rows[] = {
        { "count only", R"({"callerCount":0})",
            "SceneCallerList(moduleCount: 0, callers: [], sceneCallers: {})",
            R"({"callerCount":0,"callers":[],"rest/devices/scenes/scenecallers":{}})" },
        { "subtree answer",
            R"({"rest/devices/scenes/scenecallers":{"rest/devices/scenes/scenecallers/c2":{"active":true,"id":"c2",)"
            R"("name":"Motion","type":"sensorcaller"}},"callers":[{"active":true,"id":"c2","name":"Motion",)"
            R"("type":"sensorcaller","url":""}],"callerCount":1})",
            "SceneCallerList(moduleCount: 1, callers: [SceneCaller(active: true, id: c2, name: Motion, type: "
            "SceneCallerType.sensorcaller, url: )], sceneCallers: {rest/devices/scenes/scenecallers/c2: "
            "SceneCaller(active: true, id: c2, name: Motion, type: SceneCallerType.sensorcaller, url: )})",
            R"({"callerCount":1,"callers":[{"active":true,"id":"c2","name":"Motion","type":"sensorcaller",)"
            R"("url":""}],"rest/devices/scenes/scenecallers":{"rest/devices/scenes/scenecallers/c2":{)"
            R"("active":true,"id":"c2","name":"Motion","type":"sensorcaller","url":""}}})" },
    };
    test::expectGoldens<dto::SceneCallerList>(rows);

    // A single caller without active makes the whole list fail. The map key p is part of the path,
    // and the slashes of the outer key are not escaped, so dots alone mark the steps.
    const test::FailureRow failures[] = {
        { "no count", R"({"callers":[]})", Failure::type,
            "SceneCallerList.callerCount: expected an integer, found nothing" },
        { "one unreadable caller in the map",
            R"({"callerCount":0,"rest/devices/scenes/scenecallers":{"p":{"id":"c","name":"n"}}})",
            Failure::type,
            "SceneCallerList.rest/devices/scenes/scenecallers.p.active: expected a bool, found nothing" },
    };
    test::expectFailures<dto::SceneCallerList>(failures);
}

} // namespace
