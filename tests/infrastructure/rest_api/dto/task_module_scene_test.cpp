#include "golden.h"

#include "infrastructure/rest_api/dto/task_modules/automatic_light_control_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/dim_to_level.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

dto::TaskModuleSceneMemory memory(const char* json)
{
    return dto::fromJson<dto::TaskModuleSceneMemory>(dto::Json::parse(json));
}

TEST(TaskModuleSceneMemoryRecords, ReadAndWriteBack)
{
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

    test::expectGoldens<dto::TaskModuleScene>({ { "scene with a plain memory",
        R"({"sceneMemory":{"active":true},"url":"rest/devices/scenes/s","name":"S","id":"s"})",
        "TaskModuleScene(id: s, name: S, url: rest/devices/scenes/s, sceneMemory: "
        "TaskModuleSceneMemory(active: "
        "true))",
        R"({"id":"s","name":"S","url":"rest/devices/scenes/s","sceneMemory":{"active":true,"type":"default"}})" } });
}

TEST(TaskModuleSceneMemoryRecords, TheTypeTextTakesNoPartInEquality)
{
    EXPECT_TRUE(memory(R"({"active":true})") == memory(R"({"active":true,"type":"xyz"})"));
    EXPECT_EQ(qHash(memory(R"({"active":true})")), qHash(memory(R"({"active":true,"type":"xyz"})")));
    EXPECT_FALSE(
        memory(R"({"active":true})") == memory(R"({"active":true,"type":"colorSequencerSceneMemory"})"));
    EXPECT_FALSE(memory(R"({"active":true,"type":"booleanSequencerSceneMemory"})")
        == memory(R"({"active":true,"type":"thresholdControlSceneMemory"})"));
}

TEST(LightControlParameterRecords, ReadAndWriteBack)
{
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
    test::expectFailures<dto::AutomaticLightControlGeneralParameters>({ { "no on level",
        R"({"shutOffDelay":300,"sensorOrientedSpeed":false,"nominalValue":{},"turnOffThreshold":{}})",
        Failure::type,
        "AutomaticLightControlGeneralParameters.onLevel: expected an object, found nothing" } });

    test::expectGoldens<dto::DimToLevel>(
        { { "empty", "{}", "DimToLevel(dimToLevel: false, dimToLevelInPercent: -1)",
            R"({"dimToLevel":false,"dimToLevelInPercent":-1})" } });
}

} // namespace
