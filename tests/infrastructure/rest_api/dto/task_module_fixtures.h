/*
 * Supplies nine sample JSON texts, each read by the record tests as a different alternative of the
 * task module variant and used both as input and as expected output. Each sample is one compact
 * text glued together from adjacent string literals, so a stray blank, a moved key or a changed
 * number format breaks the comparison. The tests also pick single parts out of some samples, such
 * as the id at the end of an input path or the tag of a scene memory, so an edit here can break
 * checks beyond the round trip.
 */
#pragma once

// Task modules as the controller sends them, with every key in the order that the records write it, so
// a read followed by a write must give the same text byte for byte.
namespace test::fixtures {

// Turns the arguments into text with the # operator, so they must be plain numbers: a macro passed
// here would appear by its name. Blanks and line breaks around an argument are dropped, which is
// why the calls below may wrap freely. For example, (200, 85, 254) gives
// {"value":200,"minimum":85,"maximum":254,"runtimeType":"minMax"}, and the neighbouring literals
// join on without a gap.
#define QV_MIN_MAX(value, minimum, maximum)                                                                  \
    R"({"value":)" #value R"(,"minimum":)" #minimum R"(,"maximum":)" #maximum R"(,"runtimeType":"minMax"})"

// Holds three forms of value: minMax, minMaxActive with its extra "active" key, and the scene's
// onLevel, whose number is the text "230" under the runtimeType "default". The scene memory must
// keep its "type" as the last key, directly after a comma, because a test cuts out or replaces
// exactly that piece. The input path ends in g1, which the input id test expects.
inline constexpr const char* automaticLightControl
    = R"({"active":true,"id":"tm1","name":"automaticlightcontrol for group Office","type":"automaticlightcontrol",)"
      R"("isLinkable":true,"input":"rest/devices/controls/sensors/groups/g1","tooBright":false,)"
      R"("generalParameters":{"onLevel":)" QV_MIN_MAX(200, 85,
          254) R"(,"shutOffDelay":300,)"
               R"("sensorOrientedSpeed":true,"nominalValue":)" QV_MIN_MAX(
                   500, 0, 1000) R"(,"turnOffThreshold":)" QV_MIN_MAX(800, 0,
                   2000) R"(,"switchMode":"SwitchBoth","temporaryNominalValue":{"value":-1,)"
                         R"("minimum":-1,"maximum":-1,"active":false,"runtimeType":"minMaxActive"}},)"
                         R"("specificParameters":{"speedUp":)" QV_MIN_MAX(10, 1,
                             100) R"(,"speedDown":)" QV_MIN_MAX(5, 1, 100) R"(,"slowWindow":)" QV_MIN_MAX(20,
                             0, 100) R"(,"slowWindowStep":)" QV_MIN_MAX(1, 0,
                             10) R"(,"fastWindow":)" QV_MIN_MAX(50, 0,
                             100) R"(,"fastWindowStep":)" QV_MIN_MAX(5, 0,
                             10) R"(,"dogleg":{"value":10,"minimum":0,"maximum":100,"active":true,"runtimeType":"minMaxActive"},)"
                                 R"("dynamicLightControl":{"active":false,"correctionFactor":50}},"sceneCount":1,)"
                                 R"("scenes":[{"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1","sceneMemory":{"active":true,)"
                                 R"("nominalValue":)" QV_MIN_MAX(400, 0,
                                     1000) R"(,"onLevel":{"value":"230","runtimeType":"default"},)"
                                           R"("outputLevelRatio":[{"id":"grp1","ratio":100}],"shutOffDelay":600,)"
                                           R"("type":"automaticLightControlSceneMemory"}}],"outputLevelRatio":[{"id":"grp1","ratio":100}],)"
                                           R"("url":"rest/devices/taskmodules/tm1","inputMeasureValue":420,"outputCount":1,)"
                                           R"("outputs":[{"id":"grp1","name":"Office","url":"rest/devices/groups/grp1"}],"linksCount":0,"links":[]})";

// Pairs a scene memory that has a baseLight with one that has none, so the round trip shows that a
// missing baseLight stays missing. The module's own baseLight of 0 and 0 is a real value and must
// be written, unlike an absent one. Its scenes carry different memories under the same module
// kind.
inline constexpr const char* motionSensorControl
    = R"({"active":true,"id":"tm2","name":"motionsensorcontrol for group Office","type":"motionsensorcontrol",)"
      R"("isLinkable":true,"motionDetected":false,"isMotionControlSwitchedOn":true,)"
      R"("generalParameters":{"shutOffDelay":900,"switchMode":"OnlySwitchOff"},)"
      R"("input":"rest/devices/controls/sensors/groups/m1","url":"rest/devices/taskmodules/tm2",)"
      R"("scenes":[{"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1","sceneMemory":{"active":true,)"
      R"("generalParameters":{"shutOffDelay":600,"switchMode":"SwitchBoth"},)"
      R"("baseLight":{"followUpTime":120,"level":200},"type":"motionSensorControlSceneMemory"}},)"
      R"({"id":"sc2","name":"Off","url":"rest/devices/scenes/sc2","sceneMemory":{"active":false,)"
      R"("generalParameters":{"shutOffDelay":0,"switchMode":"Unknown"},)"
      R"("type":"motionSensorControlSceneMemory"}}],"baseLight":{"followUpTime":0,"level":0},)"
      R"("outputCount":1,"outputs":[{"id":"grp1","name":"Office","url":"rest/devices/groups/grp1"}],)"
      R"("linksCount":1,"links":[{"id":"tm1","name":"automaticlightcontrol for group Office",)"
      R"("url":"rest/devices/taskmodules/tm1"}]})";

// The scenes to switch on and off are short references with a name and a url but no id, unlike the
// entries of "scenes". No outputCount or outputs key appears, so writing them as null would break
// the round trip.
inline constexpr const char* thresholdControl
    = R"({"active":false,"id":"tm3","name":"Daylight threshold","type":"thresholdcontrol","isLinkable":true,)"
      R"("value":true,"hysteresis":50,"setLevel":300,)"
      R"("switchOffScenes":[{"name":"Off","url":"rest/devices/scenes/sc2"}],)"
      R"("switchOnScenes":[{"name":"Work","url":"rest/devices/scenes/sc1"}],"sceneCount":1,)"
      R"("scenes":[{"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1",)"
      R"("sceneMemory":{"active":true,"type":"thresholdControlSceneMemory"}}],)"
      R"("url":"rest/devices/taskmodules/tm3","linksCount":0,"links":[]})";

// Here isLinkable is the last key, not the one after "type" as in several other kinds. Both states
// of an output scene occur, so neither can be mistaken for a default that was filled in.
inline constexpr const char* touchDim
    = R"({"active":true,"id":"tm4","name":"Switch 1 dimming","type":"touchdim","dimMode":"DimBoth",)"
      R"("url":"rest/devices/taskmodules/tm4","dimSpeed":)" QV_MIN_MAX(3, 1, 10) R"(,"dimStep":)" QV_MIN_MAX(
          5, 1,
          20) R"(,"outputScenes":[{"sceneUrl":"rest/devices/scenes/sc1","state":"SwitchOnScene"},)"
              R"({"sceneUrl":"rest/devices/scenes/sc2","state":"SwitchOffScene"}],)"
              R"("dimToLevel":{"dimToLevel":true,"dimToLevelInPercent":80},"doubleClickAction":"DimUpDownCompletely",)"
              R"("switchMode":"OnlySwitchOn","input":"rest/devices/controls/switches/sw1","outputCount":2,)"
              R"("outputs":[{"id":"grp1","name":"Office","url":"rest/devices/groups/grp1"},)"
              R"({"id":"grp2","name":"Hall","url":"rest/devices/groups/grp2"}],"linksCount":0,"links":[],)"
              R"("isLinkable":false})";

// The colour mode stands before "active", ahead of the keys shared with the other kinds. The input
// starts with a slash: it must be written back with that slash, while the id taken from it is
// still sw2. An empty outputScenes list is written, but the absent outputs are not.
inline constexpr const char* colorTouchDim
    = R"({"colorMode":"ColorTemperature","active":true,"id":"tm5","name":"Switch 2 colour",)"
      R"("type":"colortouchdim","dimMode":"OnlyDimUp","url":"rest/devices/taskmodules/tm5","dimSpeed":)" QV_MIN_MAX(
          3, 1, 10) R"(,"dimStep":)" QV_MIN_MAX(100, 50,
          500) R"(,"outputScenes":[],)"
               R"("dimToLevel":{"dimToLevel":false,"dimToLevelInPercent":-1},"doubleClickAction":"DoNothing",)"
               R"("switchMode":"SwitchBoth","input":"/rest/devices/controls/switches/sw2","linksCount":0,"links":[],)"
               R"("isLinkable":true})";

// The input is an explicit null that must be written again. sceneCount says 2 although "scenes"
// has one entry, so a writer that recomputed the count from the list would fail. The two events
// have different shapes, one with hour and minute, the other with a sunset window and an offset of
// -15; keys an event lacks must not appear on writing.
inline constexpr const char* sceneSequencer
    = R"({"active":true,"id":"tm6","name":"Weekdays","type":"scenesequencer","isLinkable":true,"input":null,)"
      R"("sceneSequenceCount":2,"callSceneOnStart":false,"ignoreSelfSceneCall":true,)"
      R"("sceneCallCategories":["systemlight","systemany"],"generalParameters":{"eventing":{)"
      R"("eventingIterationsMaxReached":false,"events":[{"minute":{"value":"30"},"hour":{"value":"7"},)"
      R"("dayOfWeek":{"value":"1"}},{"sunSet":{"max":{"hour":22,"minute":0},"min":{"hour":17,"minute":0},)"
      R"("offset":-15},"dayOfWeek":{"value":"1","minimum":0,"maximum":6}}],)"
      R"("iterations":{"count":-1,"maximum":-1},"relative":false,"zz_dbg_timer_isActive":true,)"
      R"("zz_dbg_timer_remainingTime":120}},"sceneCount":2,"sceneSequenceCurrentIndex":1,)"
      R"("sceneSequence":[{"index":0,"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1"},)"
      R"({"index":1,"id":"sc2","name":"Off","url":"rest/devices/scenes/sc2"}],)"
      R"("scenes":[{"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1",)"
      R"("sceneMemory":{"active":true,"type":"sceneSequencerSceneMemory"}}],)"
      R"("url":"rest/devices/taskmodules/tm6","linksCount":0,"links":[]})";

// The first colour step has both colorTemperature and lightness objects, the second has neither,
// and the absent ones must stay out of the written text. The two timer keys are the opposite case:
// they are null here and must be written as null, where the scene sequencer sample gives them
// values.
inline constexpr const char* colorSequencer
    = R"({"active":true,"id":"tm7","name":"HCL for group Office","type":"colorsequencer",)"
      R"("url":"rest/devices/taskmodules/tm7","operateWithoutOutputs":false,"colorSequenceCount":2,)"
      R"("colorSequenceCurrentIndex":0,"colorSequence":[{"colorTemperatureActive":true,"distanceToNext":360,)"
      R"("hsActive":false,"index":0,"lightnessActive":true,)"
      R"("colorTemperature":{"minimum":2700,"maximum":6500,"value":3000},)"
      R"("lightness":{"dali":200,"minimum":1,"maximum":100,"value":60}},{"colorTemperatureActive":true,)"
      R"("distanceToNext":720,"hsActive":false,"index":1,"lightnessActive":false}],)"
      R"("generalParameters":{"eventing":{"eventingIterationsMaxReached":false,"events":[{"sunRise":{)"
      R"("max":{"hour":9,"minute":0},"min":{"hour":5,"minute":30},"offset":0}}],)"
      R"("iterations":{"count":3,"maximum":10},"relative":true,"zz_dbg_timer_isActive":null,)"
      R"("zz_dbg_timer_remainingTime":null}},"isLinkable":true,)"
      R"("scenes":[{"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1",)"
      R"("sceneMemory":{"active":false,"type":"colorSequencerSceneMemory"}}],"outputCount":1,)"
      R"("outputs":[{"id":"grp1","name":"Office","url":"rest/devices/groups/grp1"}],"linksCount":0,"links":[]})";

// Its events have no dayOfWeek, so that part of an event is optional as well. The current value
// agrees with the step at the current index: index 1 holds false.
inline constexpr const char* booleanSequencer
    = R"({"active":true,"id":"tm8","name":"Basic Lighting Day of Week","type":"booleansequencer",)"
      R"("isLinkable":true,"currentValue":false,"sceneCount":1,"sequenceCount":2,)"
      R"("scenes":[{"id":"sc1","name":"Work","url":"rest/devices/scenes/sc1",)"
      R"("sceneMemory":{"active":true,"type":"booleanSequencerSceneMemory"}}],)"
      R"("sequence":[{"index":0,"value":true},{"index":1,"value":false}],"sequenceCurrentIndex":1,)"
      R"("url":"rest/devices/taskmodules/tm8","generalParameters":{"eventing":{)"
      R"("eventingIterationsMaxReached":false,"events":[{"minute":{"value":"0"},"hour":{"value":"6"}},)"
      R"({"minute":{"value":"0"},"hour":{"value":"20"}}],"iterations":{"count":-1,"maximum":-1},)"
      R"("relative":false,"zz_dbg_timer_isActive":null,"zz_dbg_timer_remainingTime":null}},)"
      R"("linksCount":0,"links":[]})";

// The sample with no keys of its own kind. outputCount stands before url and outputs after it, so
// the two are not neighbours in the written order.
inline constexpr const char* automaticColorControl
    = R"({"active":true,"id":"tm9","name":"automaticcolorcontrol","type":"automaticcolorcontrol",)"
      R"("isLinkable":false,"outputCount":1,"url":"rest/devices/taskmodules/tm9",)"
      R"("outputs":[{"id":"grp1","name":"Office","url":"rest/devices/groups/grp1"}],"linksCount":0,"links":[]})";

#undef QV_MIN_MAX

} // namespace test::fixtures
