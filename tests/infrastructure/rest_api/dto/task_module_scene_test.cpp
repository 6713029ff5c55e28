/*
 * Table-driven checks of how scene memories, light control parameters and base lights pass between
 * JSON, records and domain values. A golden row carries a name, the JSON read, the expected
 * printed form and the JSON expected on writing, so one row pins the reader, the defaults and the
 * writer together. Failure rows pin the kind of error and its full message instead. The later
 * tests leave JSON aside and compare conversions between wire records and domain types directly,
 * including where a value is rounded, clamped or dropped on the way.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/task_modules/automatic_light_control_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/dim_to_level.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

// Goes through the real reader, so the equality checks below compare records as they come out of
// parsing, with the type text already turned into a variant.
dto::TaskModuleSceneMemory memory(const char* json)
{
    return dto::fromJson<dto::TaskModuleSceneMemory>(dto::Json::parse(json));
}

TEST(TaskModuleSceneMemoryRecords, ReadAndWriteBack)
{
    // The type text picks the variant. An absent or unknown one falls back to the plain memory,
    // and the unknown text is kept only for writing: "xyz" does not show in the printed form but
    // appears again in the last column. Members are listed in the written order, with the type
    // last, whatever order the input has. A null base light is left out on writing, and a missing
    // switch mode is filled in as SwitchBoth.
    const test::Golden rows[] = {
        { "no type: the plain memory", R"({"active":true})", "TaskModuleSceneMemory(active: true)",
            R"({"active":true,"type":"default"})" },
        { "unknown type written back", R"({"type":"xyz","active":false})",
            "TaskModuleSceneMemory(active: false)", R"({"active":false,"type":"xyz"})" },
        { "colour sequencer", R"({"type":"colorSequencerSceneMemory","active":true})",
            "TaskModuleSceneMemory.colorSequencerSceneMemory(active: true)",
            R"({"active":true,"type":"colorSequencerSceneMemory"})" },
        { "scene sequencer", R"({"type":"sceneSequencerSceneMemory","active":true})",
            "TaskModuleSceneMemory.sceneSequencerSceneMemory(active: true)",
            R"({"active":true,"type":"sceneSequencerSceneMemory"})" },
        { "motion sensor control without base light",
            R"({"type":"motionSensorControlSceneMemory","baseLight":null,"generalParameters":{"shutOffDelay":60},)"
            R"("active":true})",
            "TaskModuleSceneMemory.motionSensorControlSceneMemory(active: true, generalParameters: "
            "MotionSensorControlGeneralParameters(shutOffDelay: 60, switchMode: SwitchMode.switchBoth), "
            "baseLight: null)",
            R"({"active":true,"generalParameters":{"shutOffDelay":60,"switchMode":"SwitchBoth"},)"
            R"("type":"motionSensorControlSceneMemory"})" },
        { "motion sensor control with base light before the type",
            R"({"type":"motionSensorControlSceneMemory","baseLight":{"level":200,"followUpTime":120},)"
            R"("generalParameters":{"shutOffDelay":60,"switchMode":"OnlySwitchOff"},"active":false})",
            "TaskModuleSceneMemory.motionSensorControlSceneMemory(active: false, generalParameters: "
            "MotionSensorControlGeneralParameters(shutOffDelay: 60, switchMode: SwitchMode.onlySwitchOff), "
            "baseLight: QuorvaneBaseLight(followUpTimeSeconds: 120, level: 200))",
            R"({"active":false,"generalParameters":{"shutOffDelay":60,"switchMode":"OnlySwitchOff"},)"
            R"("baseLight":{"followUpTime":120,"level":200},"type":"motionSensorControlSceneMemory"})" },
        { "automatic light control keeps each value's shape",
            R"({"type":"automaticLightControlSceneMemory","shutOffDelay":600,"outputLevelRatio":[],)"
            R"("onLevel":{"value":400},"nominalValue":{"value":400,"minimum":0,"maximum":1000,"runtimeType":"minMax"},)"
            R"("active":true})",
            "TaskModuleSceneMemory.automaticLightControlSceneMemory(active: true, nominalValue: "
            "Value.minMax(rawValue: 400, minimum: 0, maximum: 1000), onLevel: Value(rawValue: 400), "
            "outputLevelRatio: [], shutOffDelay: 600)",
            R"({"active":true,"nominalValue":{"value":400,"minimum":0,"maximum":1000,"runtimeType":"minMax"},)"
            R"("onLevel":{"value":400,"runtimeType":"default"},"outputLevelRatio":[],"shutOffDelay":600,)"
            R"("type":"automaticLightControlSceneMemory"})" },
    };
    test::expectGoldens<dto::TaskModuleSceneMemory>(rows);

    // Each row breaks one member and keeps the rest readable, so the message can only be about
    // that member. The empty objects for nominalValue and onLevel are valid input, because a value
    // has defaults for its own members. An absent required member is reported as "found nothing",
    // and members of a variant are reported under the common name TaskModuleSceneMemory.
    const test::FailureRow failures[] = {
        { "active as text", R"({"active":"true"})", Failure::type,
            "TaskModuleSceneMemory.active: expected a bool, found a text" },
        { "type that is no text", R"({"active":true,"type":3})", Failure::type,
            "TaskModuleSceneMemory.type: expected a text, found an integer" },
        { "real shut-off delay",
            R"({"type":"automaticLightControlSceneMemory","active":true,"nominalValue":{},"onLevel":{},)"
            R"("outputLevelRatio":[],"shutOffDelay":1.5})",
            Failure::type, "TaskModuleSceneMemory.shutOffDelay: expected an integer, found a real number" },
        { "nominal value that is no object",
            R"({"type":"automaticLightControlSceneMemory","active":true,"nominalValue":5,"onLevel":{},)"
            R"("outputLevelRatio":[],"shutOffDelay":1})",
            Failure::type, "TaskModuleSceneMemory.nominalValue: expected an object, found an integer" },
        { "no output level ratio",
            R"({"type":"automaticLightControlSceneMemory","active":true,"nominalValue":{},"onLevel":{},)"
            R"("shutOffDelay":1})",
            Failure::type, "TaskModuleSceneMemory.outputLevelRatio: expected an array, found nothing" },
    };
    test::expectFailures<dto::TaskModuleSceneMemory>(failures);

    // The memory is nested here, so its written form gains the type "default" inside the scene
    // although the input had none. The input lists the members in reverse to show that reading
    // does not depend on their order.
    test::expectGoldens<dto::TaskModuleScene>({ { "scene with a plain memory",
        R"({"sceneMemory":{"active":true},"url":"rest/devices/scenes/s","name":"S","id":"s"})",
        "TaskModuleScene(id: s, name: S, url: rest/devices/scenes/s, sceneMemory: "
        "TaskModuleSceneMemory(active: "
        "true))",
        R"({"id":"s","name":"S","url":"rest/devices/scenes/s","sceneMemory":{"active":true,"type":"default"}})" } });
}

TEST(TaskModuleSceneMemoryRecords, TheTypeTextTakesNoPartInEquality)
{
    EXPECT_EQ(memory(R"({"active":true})"), memory(R"({"active":true,"type":"xyz"})"));
    // Equal records must hash equally, or a hash container could hold both as different keys. The
    // hash therefore has to leave out the kept type text just as equality does.
    EXPECT_EQ(qHash(memory(R"({"active":true})")), qHash(memory(R"({"active":true,"type":"xyz"})")));
    // A known type does count, through the variant it selects: both records have active true and
    // still differ.
    EXPECT_NE(memory(R"({"active":true})"), memory(R"({"active":true,"type":"colorSequencerSceneMemory"})"));
    // Neither of these two names appears in the golden rows. If both were unknown to the reader,
    // they would read as the plain memory and compare equal, so this also guards their
    // recognition.
    EXPECT_NE(memory(R"({"active":true,"type":"booleanSequencerSceneMemory"})"),
        memory(R"({"active":true,"type":"thresholdControlSceneMemory"})"));
}

TEST(LightControlParameterRecords, ReadAndWriteBack)
{
    // The member, not its runtimeType, decides the variant here. onLevel is tagged minMaxActive
    // but read as min-max, so its active flag is lost while the tag text is written back
    // unchanged. Absent numbers become -1, a null switch mode becomes switchBoth, and a missing
    // temporary nominal value becomes a min-max-active one with active false.
    const test::Golden general[] = {
        { "switch mode and temporary nominal value defaulted, onLevel read as min-max whatever its type",
            R"({"onLevel":{"value":200,"active":true,"runtimeType":"minMaxActive"},"shutOffDelay":300,)"
            R"("sensorOrientedSpeed":false,"nominalValue":{},"turnOffThreshold":{},"switchMode":null})",
            "AutomaticLightControlGeneralParameters(onLevel: Value.minMax(rawValue: 200, minimum: -1, "
            "maximum: -1), "
            "shutOffDelay: 300, sensorOrientedSpeed: false, nominalValue: Value.minMax(rawValue: -1, "
            "minimum: -1, "
            "maximum: -1), turnOffThreshold: Value.minMax(rawValue: -1, minimum: -1, maximum: -1), "
            "switchMode: "
            "SwitchMode.switchBoth, temporaryNominalValue: Value.minMaxActive(rawValue: -1, minimum: -1, "
            "maximum: "
            "-1, active: false))",
            R"({"onLevel":{"value":200,"minimum":-1,"maximum":-1,"runtimeType":"minMaxActive"},"shutOffDelay":300,)"
            R"("sensorOrientedSpeed":false,"nominalValue":{"value":-1,"minimum":-1,"maximum":-1,"runtimeType":"minMax"},)"
            R"("turnOffThreshold":{"value":-1,"minimum":-1,"maximum":-1,"runtimeType":"minMax"},)"
            R"("switchMode":"SwitchBoth","temporaryNominalValue":{"value":-1,"minimum":-1,"maximum":-1,)"
            R"("active":false,"runtimeType":"minMaxActive"}})" },
    };
    test::expectGoldens<dto::AutomaticLightControlGeneralParameters>(general);
    // The input also lacks the switch mode and the temporary nominal value, but those have
    // defaults. onLevel has to be present, even though an empty object would satisfy it, as
    // nominalValue shows.
    test::expectFailures<dto::AutomaticLightControlGeneralParameters>({ { "no on level",
        R"({"shutOffDelay":300,"sensorOrientedSpeed":false,"nominalValue":{},"turnOffThreshold":{}})",
        Failure::type,
        "AutomaticLightControlGeneralParameters.onLevel: expected an object, found nothing" } });

    // No member is required: an empty object reads as false and -1, and both are then written out
    // explicitly.
    test::expectGoldens<dto::DimToLevel>(
        { { "empty", "{}", "DimToLevel(dimToLevel: false, dimToLevelInPercent: -1)",
            R"({"dimToLevel":false,"dimToLevelInPercent":-1})" } });
}

// Takes minutes, while the wire record counts seconds, so expected values in the tables below
// differ by a factor of 60. The level goes through fromDali and is on the same scale as the wire
// level.
domain::BaseLight baseLight(bool on, int level, bool followUpOn, int minutes)
{
    return domain::BaseLight { .onState = domain::OnState { .on = on },
        .brightness = domain::Brightness::fromDali(level),
        .followUpOnState = domain::OnState { .on = followUpOn },
        .followUpTime = domain::FollowUpTime { .minutes = minutes } };
}

// From the wire and back: follow-up seconds become whole minutes rounded up, never 0 (which would be
// written back as no follow-up time), and stay within the follow-up bounds.
TEST(LightControlParameterRecords, BaseLightConversion)
{
    struct Row
    {
        const char* name;
        // Wire records are filled by position: follow-up time in seconds first, then the level. {
        // 120, 200 } is two minutes at level 200.
        dto::QuorvaneBaseLight wire;
        domain::BaseLight domain;
        // Kept apart from the wire input because the trip loses detail: 90 s reads as two minutes
        // and is written as 120 s.
        dto::QuorvaneBaseLight back;
    };
    // Levels are held between 85 and 254, so 30 becomes 85 and 255 becomes 254. Level 0 means off:
    // the domain value still gets brightness 85, yet 0 is written back because the light is off.
    // For the upper bound, 3601 * 60 s is 3601 minutes, cut to 3600 and written as 216000 s.
    const Row rows[] = {
        { "on with two minutes", { 120, 200 }, baseLight(true, 200, true, 2), { 120, 200 } },
        { "no follow-up time: default ten minutes, off", { 0, 30 }, baseLight(true, 85, false, 10),
            { 0, 85 } },
        { "off", { 0, 0 }, baseLight(false, 85, false, 10), { 0, 0 } },
        { "30 s is one minute, not none", { 30, 100 }, baseLight(true, 100, true, 1), { 60, 100 } },
        { "90 s rounds up to two minutes", { 90, 255 }, baseLight(true, 254, true, 2), { 120, 254 } },
        { "negative values read as none", { -5, -1 }, baseLight(false, 85, false, 10), { 0, 0 } },
        { "beyond the upper bound", { 3601 * 60, 120 }, baseLight(true, 120, true, 3600),
            { 3600 * 60, 120 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.wire.toBaseLight(), row.domain);
        // Writing starts from the expected domain value and not from the result of the line above,
        // so a mistake in reading cannot hide or cause one in writing.
        EXPECT_EQ(dto::QuorvaneBaseLight::fromBaseLight(row.domain), row.back);
    }

    struct Written
    {
        const char* name;
        domain::BaseLight domain;
        dto::QuorvaneBaseLight wire;
    };
    // Domain states checked for writing only. With the light off both numbers become 0, whatever
    // the level and follow-up say. With follow-up off its five minutes are dropped, and reading {
    // 0, 150 } again would give the default ten. Follow-up that is on never writes 0 s: zero
    // minutes rise to one, giving 60, and 5000 fall to 3600, giving 216000.
    const Written written[] = {
        { "follow-up on but the light off", baseLight(false, 200, true, 5), { 0, 0 } },
        { "follow-up off", baseLight(true, 150, false, 5), { 0, 150 } },
        { "zero minutes become the lower bound", baseLight(true, 150, true, 0), { 60, 150 } },
        { "minutes beyond the upper bound", baseLight(true, 150, true, 5000), { 3600 * 60, 150 } },
    };
    for (const Written& row : written) {
        EXPECT_EQ(dto::QuorvaneBaseLight::fromBaseLight(row.domain), row.wire) << row.name;
    }
}

TEST(LightControlParameterRecords, SwitchModeAndPresenceMode)
{
    // Only switchBoth counts as full; the other three modes, unknown included, map to half.
    EXPECT_EQ(dto::automaticModeOf(dto::SwitchMode::switchBoth), domain::AutomaticMode::full);
    EXPECT_EQ(dto::automaticModeOf(dto::SwitchMode::onlySwitchOff), domain::AutomaticMode::half);
    EXPECT_EQ(dto::automaticModeOf(dto::SwitchMode::onlySwitchOn), domain::AutomaticMode::half);
    EXPECT_EQ(dto::automaticModeOf(dto::SwitchMode::unknown), domain::AutomaticMode::half);
    EXPECT_EQ(dto::switchModeFromAutomaticMode(domain::AutomaticMode::full), dto::SwitchMode::switchBoth);
    EXPECT_EQ(dto::switchModeFromAutomaticMode(domain::AutomaticMode::half), dto::SwitchMode::onlySwitchOff);
    // The trip is exact only when it starts from the domain mode. Starting from onlySwitchOn gives
    // half and then onlySwitchOff, so the wire mode cannot be recovered from the domain one.
    for (const domain::AutomaticMode mode : { domain::AutomaticMode::full, domain::AutomaticMode::half })
        EXPECT_EQ(dto::automaticModeOf(dto::switchModeFromAutomaticMode(mode)), mode);
}

} // namespace
