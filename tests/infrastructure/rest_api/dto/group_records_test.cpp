/*
 * Checks how group lists, group details and stored scene memories are read from JSON and written
 * back, using tables that the shared golden and failure helpers run. The samples mostly give keys
 * in a different order from the expected output, which shows that the record and not the input
 * decides the written order. Together the tables fix which keys may be absent, which default each
 * one then takes, and which absences are errors.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/groups/group_information.h"
#include "infrastructure/rest_api/dto/groups/group_list.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

TEST(GroupRecords, GroupList)
{
    // An absent count becomes -1, which keeps "unknown" apart from a real count of 0. An absent
    // group list is written as an empty array, while absent event support is left out of the
    // output altogether. In the second row the spaces around " Office " must survive, hence the
    // double space after "name:" in the text form.
    const test::Golden rows[] = {
        { "empty: no groups, unknown count", "{}",
            "GroupList(groupCount: -1, groups: [], eventSupport: null)", R"({"groupCount":-1,"groups":[]})" },
        { "one group",
            R"({"eventSupport":{"active":true},"groups":[{"deviceCount":2,"type":"light",)"
            R"("url":"rest/devices/lights/groups/g1","name":" Office ","id":"g1"}],"groupCount":1})",
            "GroupList(groupCount: 1, groups: [Group(id: g1, name:  Office , url: "
            "rest/devices/lights/groups/g1, "
            "type: light, deviceCount: 2)], eventSupport: EventSupport(active: true))",
            R"({"groupCount":1,"groups":[{"id":"g1","name":" Office ","url":"rest/devices/lights/groups/g1",)"
            R"("type":"light","deviceCount":2}],"eventSupport":{"active":true}})" },
    };
    test::expectGoldens<dto::GroupList>(rows);

    // Error messages give the path from the record name through the JSON keys, with list positions
    // counted from zero, so the first entry is groups[0]. Each sample has a single defect, because
    // the message names one place. A count of 1.5 is refused and not rounded.
    const test::FailureRow failures[] = {
        { "entry without url", R"({"groups":[{"id":"g","name":"n","type":"t","deviceCount":0}]})",
            Failure::type, "GroupList.groups[0].url: expected a text, found nothing" },
        { "entry with fractional count",
            R"({"groups":[{"id":"g","name":"n","url":"u","type":"t","deviceCount":1.5}]})", Failure::type,
            "GroupList.groups[0].deviceCount: expected an integer, found a real number" },
    };
    test::expectFailures<dto::GroupList>(failures);
}

// Covers the record with the deepest nesting here, where group, scene, scene memory and single
// memory each have their own rules for absent keys.
TEST(GroupRecords, GroupInformation)
{
    // Three kinds of absence meet in these rows. Plain texts and counts fall back to "" and -1 and
    // are still written; devices, actions and scenes stay null and are left out; tags are written
    // even when empty. An explicit empty devices array is therefore not the same as an absent one:
    // it reads as [] and comes back as []. In the last row the device name given as null is
    // dropped on writing, an empty eventSupport becomes active false, and the empty colorcontrol
    // is filled out with -1 values and an empty lastColorSetBy.
    const test::Golden rows[] = {
        { "empty", "{}",
            "GroupInformation(id: , name: , type: , actionCount: -1, deviceCount: -1, sceneCount: -1, "
            "eventSupport: null, deviceComponent: null, devices: null, actions: null, scenes: null, tagList: "
            "[])",
            R"({"id":"","name":"","type":"","actionCount":-1,"deviceCount":-1,"sceneCount":-1,"tags":[]})" },
        { "empty member list is kept", R"({"devices":[]})",
            "GroupInformation(id: , name: , type: , actionCount: -1, deviceCount: -1, sceneCount: -1, "
            "eventSupport: null, deviceComponent: null, devices: [], actions: null, scenes: null, tagList: "
            "[])",
            R"({"id":"","name":"","type":"","actionCount":-1,"deviceCount":-1,"sceneCount":-1,"devices":[],)"
            R"("tags":[]})" },
        { "full, tags last",
            R"({"tags":["color: 3","x"],"scenes":[{"sceneMemory":{"identify":{"identifyTime":30,"identify":true},)"
            R"("levelcontrol":{"level":200},"colorcontrol":{},"onoff":{"on":true}},"url":"rest/devices/scenes/s1",)"
            R"("name":"Bright","id":"s1"}],"actions":[{"url":"a/1","type":"dim"}],"devices":[{"name":null,)"
            R"("type":"emergencylight","id":"l1"},{"name":"Desk","type":"light","id":"l2"}],)"
            R"("deviceComponent":{"active":true},"eventSupport":{},"sceneCount":1,"deviceCount":2,"actionCount":1,)"
            R"("type":"light","name":"Office","id":"g1"})",
            "GroupInformation(id: g1, name: Office, type: light, actionCount: 1, deviceCount: 2, sceneCount: "
            "1, "
            "eventSupport: EventSupport(active: false), deviceComponent: DeviceComponent(active: true), "
            "devices: "
            "[Device(id: l1, type: emergencylight, name: null), Device(id: l2, type: light, name: Desk)], "
            "actions: "
            "[Action(type: dim, url: a/1)], scenes: [GroupInformationScene(id: s1, name: Bright, url: "
            "rest/devices/scenes/s1, sceneMemory: GroupInformationSceneMemory(onOffSceneMemory: "
            "OnOffSceneMemory(on: true), colorControlSceneMemory: ColorControlSceneMemory(saturation: -1, "
            "hue: -1, "
            "colorTemperature: -1, lastColorSetBy: ), levelControlSceneMemory: "
            "LevelControlSceneMemory(levelMax: "
            "null, levelMin: null, maxLevelMax: null, maxLevelMin: null, minLevelMax: null, minLevelMin: "
            "null, "
            "perceivedBrightnessMax: null, perceivedBrightnessMin: null, level: 200, maxLevel: null, "
            "minLevel: "
            "null, perceivedBrightness: null), identifySceneMemory: IdentifySceneMemory(identify: true, "
            "identifyTime: 30, remainingTime: -1)))], tagList: [color: 3, x])",
            R"({"id":"g1","name":"Office","type":"light","actionCount":1,"deviceCount":2,"sceneCount":1,)"
            R"("eventSupport":{"active":false},"deviceComponent":{"active":true},"devices":[{"id":"l1",)"
            R"("type":"emergencylight"},{"id":"l2","type":"light","name":"Desk"}],"actions":[{"type":"dim",)"
            R"("url":"a/1"}],"scenes":[{"id":"s1","name":"Bright","url":"rest/devices/scenes/s1","sceneMemory":)"
            R"({"onoff":{"on":true},"colorcontrol":{"saturation":-1,"hue":-1,"colorTemperature":-1,)"
            R"("lastColorSetBy":""},"levelcontrol":{"level":200},"identify":{"identify":true,"identifyTime":30,)"
            R"("remainingTime":-1}}}],"tags":["color: 3","x"]})" },
    };
    test::expectGoldens<dto::GroupInformation>(rows);

    // These keys have no default once their enclosing object is present. An empty deviceComponent
    // fails, although the empty eventSupport in the full row above is accepted, so the two must
    // not share one lenient reader. Likewise identifyTime is required, while a missing
    // remainingTime reads as -1. In the tag row the text at index 0 passes and the number at index
    // 1 is reported, without being converted to a text.
    const test::FailureRow failures[] = {
        { "device component without active", R"({"deviceComponent":{}})", Failure::type,
            "GroupInformation.deviceComponent.active: expected a bool, found nothing" },
        { "stored scene without memory", R"({"scenes":[{"id":"s","name":"n","url":"u"}]})", Failure::type,
            "GroupInformation.scenes[0].sceneMemory: expected an object, found nothing" },
        { "identify memory without time",
            R"({"scenes":[{"id":"s","name":"n","url":"u","sceneMemory":{"identify":{"identify":true}}}]})",
            Failure::type,
            "GroupInformation.scenes[0].sceneMemory.identify.identifyTime: expected an integer, found "
            "nothing" },
        { "on/off memory without on",
            R"({"scenes":[{"id":"s","name":"n","url":"u","sceneMemory":{"onoff":{}}}]})", Failure::type,
            "GroupInformation.scenes[0].sceneMemory.onoff.on: expected a bool, found nothing" },
        { "tag that is a number", R"({"tags":["a=1",2]})", Failure::type,
            "GroupInformation.tags[1]: expected a text, found an integer" },
    };
    // The paths use the JSON keys, such as sceneMemory.onoff.on, and not the longer field names of
    // the text form, such as onOffSceneMemory.
    test::expectFailures<dto::GroupInformation>(failures);
}

// Reads the scene memory as a record of its own, so the error paths and nesting of a whole group
// do not get in the way.
TEST(GroupRecords, SceneMemories)
{
    // An absent memory and an empty one must stay distinct: {} is written as {}, but an empty
    // levelcontrol comes back as an empty levelcontrol. The level row numbers its keys 1 to 12 in
    // written order and supplies them from 12 down to 1, so two fields mixed up in reading,
    // printing or writing show as swapped numbers. In the colour row hue and saturation are 0,
    // which must be kept as real values and not be taken for the unknown -1.
    const test::Golden rows[] = {
        { "no memories", "{}",
            "GroupInformationSceneMemory(onOffSceneMemory: null, colorControlSceneMemory: null, "
            "levelControlSceneMemory: null, identifySceneMemory: null)",
            "{}" },
        { "empty level memory", R"({"levelcontrol":{}})",
            "GroupInformationSceneMemory(onOffSceneMemory: null, colorControlSceneMemory: null, "
            "levelControlSceneMemory: LevelControlSceneMemory(levelMax: null, levelMin: null, maxLevelMax: "
            "null, "
            "maxLevelMin: null, minLevelMax: null, minLevelMin: null, perceivedBrightnessMax: null, "
            "perceivedBrightnessMin: null, level: null, maxLevel: null, minLevel: null, perceivedBrightness: "
            "null), identifySceneMemory: null)",
            R"({"levelcontrol":{}})" },
        { "all level values in key order",
            R"({"levelcontrol":{"perceivedBrightness":12,"minLevel":11,"maxLevel":10,"level":9,)"
            R"("perceivedBrightnessMin":8,"perceivedBrightnessMax":7,"minLevelMin":6,"minLevelMax":5,)"
            R"("maxLevelMin":4,"maxLevelMax":3,"levelMin":2,"levelMax":1}})",
            "GroupInformationSceneMemory(onOffSceneMemory: null, colorControlSceneMemory: null, "
            "levelControlSceneMemory: LevelControlSceneMemory(levelMax: 1, levelMin: 2, maxLevelMax: 3, "
            "maxLevelMin: 4, minLevelMax: 5, minLevelMin: 6, perceivedBrightnessMax: 7, "
            "perceivedBrightnessMin: "
            "8, level: 9, maxLevel: 10, minLevel: 11, perceivedBrightness: 12), identifySceneMemory: null)",
            R"({"levelcontrol":{"levelMax":1,"levelMin":2,"maxLevelMax":3,"maxLevelMin":4,"minLevelMax":5,)"
            R"("minLevelMin":6,"perceivedBrightnessMax":7,"perceivedBrightnessMin":8,"level":9,"maxLevel":10,)"
            R"("minLevel":11,"perceivedBrightness":12}})" },
        { "colour memory",
            R"({"colorcontrol":{"lastColorSetBy":"app","colorTemperature":3000,"hue":0,)"
            R"("saturation":0},"identify":{"remainingTime":5,"identifyTime":30,"identify":false}})",
            "GroupInformationSceneMemory(onOffSceneMemory: null, colorControlSceneMemory: "
            "ColorControlSceneMemory(saturation: 0, hue: 0, colorTemperature: 3000, lastColorSetBy: app), "
            "levelControlSceneMemory: null, identifySceneMemory: IdentifySceneMemory(identify: false, "
            "identifyTime: 30, remainingTime: 5))",
            R"({"colorcontrol":{"saturation":0,"hue":0,"colorTemperature":3000,"lastColorSetBy":"app"},)"
            R"("identify":{"identify":false,"identifyTime":30,"remainingTime":5}})" },
    };
    test::expectGoldens<dto::GroupInformationSceneMemory>(rows);
}

} // namespace
