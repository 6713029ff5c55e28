/*
 * Checks how task modules and their list are read from JSON, compared, printed as text and written
 * back. A case usually goes through a table of rows: golden rows give an input with the expected
 * text form and JSON, failure rows give an input with the expected kind of error and its exact
 * message. The shared helpers compare those, while readModule serves the checks that need the
 * record itself, such as its variant alternative, its ids or its scene memories. Defaults, key
 * order and the wording of errors are all pinned here, so a change to a record's fields normally
 * needs a change in its rows too.
 */
#include "golden.h"
#include "task_module_fixtures.h"

#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_list.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

// Kept apart from readModule because the shuffle check needs the JSON tree itself, to reorder it
// before the conversion.
dto::Json parseTaskModule(const char* text)
{
    return dto::Json::parse(text);
}

// Parses and converts in one go and returns the bare module, with no way to report a bad input to
// the caller. Use it for texts that should read; expected errors belong in the failure tables.
dto::TaskModule readModule(const char* text)
{
    return dto::fromJson<dto::TaskModule>(parseTaskModule(text));
}

// The same JSON with the members of every object in reverse order.
dto::Json reversedKeys(const dto::Json& value)
{
    // Elements of an array keep their places, since their order is data: two modules whose links
    // are swapped count as different. The objects inside the elements are still reversed.
    if (value.is_array()) {
        dto::Json out = dto::Json::array();
        for (const dto::Json& element : value)
            out.push_back(reversedKeys(element));
        return out;
    }
    // Numbers, texts, bools and null have no members, so they come back as they are and end the
    // recursion.
    if (!value.is_object())
        return value;
    // The members are collected first so that they can be walked from the back afterwards. Each
    // value is already reversed at this point, however deep it is nested.
    std::vector<std::pair<std::string, dto::Json>> members;
    for (const auto& [key, member] : value.items())
        members.emplace_back(key, reversedKeys(member));
    dto::Json out = dto::Json::object();
    // Assigning a new key appends it, so the last member read becomes the first one written:
    // {"a":1,"b":2} turns into {"b":2,"a":1}. This needs a JSON type that keeps insertion order;
    // with sorted keys the result would equal the input and the shuffle check would prove nothing.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        out[it->first] = it->second;
    return out;
}

// One row of the round trip table. The same text is the input and the expected output, so a row
// needs no separate result.
struct VariantFixture
{
    // Added to each failure message, since the loop runs all kinds through the same checks.
    const char* name;
    const char* json;
    // Position of the expected alternative in dto::TaskModule, as index() returns it.
    std::size_t variantIndex;
};

// Every variant read from a realistic module and written back byte for byte; the controller's key order
// does not matter for reading.
TEST(TaskModuleRecords, EveryVariantWritesBackWhatItRead)
{
    namespace f = test::fixtures;
    // The rows follow the order of the alternatives, from 0 to 8. Inserting an alternative into
    // the variant shifts the index of each one after it, and the numbers here must move along.
    const VariantFixture rows[] = {
        { "automatic colour control (plain)", f::automaticColorControl, 0 },
        { "automatic light control", f::automaticLightControl, 1 },
        { "boolean sequencer", f::booleanSequencer, 2 },
        { "colour sequencer", f::colorSequencer, 3 },
        { "colour touch-dim", f::colorTouchDim, 4 },
        { "motion sensor control", f::motionSensorControl, 5 },
        { "scene sequencer", f::sceneSequencer, 6 },
        { "threshold control", f::thresholdControl, 7 },
        { "touch-dim", f::touchDim, 8 },
    };
    for (const VariantFixture& row : rows) {
        // The third member, the expected text form, is nullptr because these rows are about the
        // JSON; other tables spell the text form out.
        test::expectGolden<dto::TaskModule>({ row.name, row.json, nullptr, row.json });
        const dto::TaskModule module = readModule(row.json);
        // Equal text alone would not tell which alternative was chosen, so the index is checked on
        // its own.
        EXPECT_EQ(module.index(), row.variantIndex) << row.name;
        // Reversing the keys puts "type" behind fields that depend on it, such as "isLinkable".
        // The read must therefore look the kind up by its key and cannot rely on having met it
        // first.
        const dto::TaskModule shuffled
            = dto::fromJson<dto::TaskModule>(reversedKeys(parseTaskModule(row.json)));
        EXPECT_EQ(shuffled, module) << row.name;
        // Values that compare equal must have equal hashes, or lookups in a QHash or QSet would
        // miss them.
        EXPECT_EQ(qHash(shuffled), qHash(module)) << row.name;
        // The order of the written keys comes from the record, so even a module read from reversed
        // keys gives the original text.
        EXPECT_EQ(dto::toJson(shuffled).dump(), row.json) << row.name;
    }
}

// Covers the kinds without fields of their own, and the errors that come from choosing the kind
// and from reading the shared fields.
TEST(TaskModuleRecords, PlainModule)
{
    // Shows how absent keys are treated: url becomes an empty text, links an empty list and
    // linksCount 0, and these are written, while outputCount and outputs stay null and are left
    // out. An empty outputs list is therefore different from a missing one, as the second row
    // shows: [] is read and [] is written.
    const test::Golden rows[] = {
        { "automatic colour control with only the required keys",
            R"({"type":"automaticcolorcontrol","isLinkable":false,"name":"acc","id":"t","active":true})",
            "TaskModule(active: true, id: t, name: acc, type: TaskModuleType.automaticcolorcontrol, "
            "isLinkable: "
            "false, outputCount: null, url: , outputs: null, linksCount: 0, links: [])",
            R"({"active":true,"id":"t","name":"acc","type":"automaticcolorcontrol","isLinkable":false,"url":"",)"
            R"("linksCount":0,"links":[]})" },
        { "unknown kind, empty outputs kept, count between isLinkable and url",
            R"({"active":false,"id":"t","name":"n","type":"unknown","isLinkable":true,"outputs":[],)"
            R"("outputCount":3})",
            "TaskModule(active: false, id: t, name: n, type: TaskModuleType.unknown, isLinkable: true, "
            "outputCount: 3, url: , outputs: [], linksCount: 0, links: [])",
            R"({"active":false,"id":"t","name":"n","type":"unknown","isLinkable":true,"outputCount":3,"url":"",)"
            R"("outputs":[],"linksCount":0,"links":[]})" },
    };
    test::expectGoldens<dto::TaskModule>(rows);

    // The list in the message keeps the order of the kinds' table, with colortouchdim ahead of
    // colorsequencer, so sorting it would break the comparison.
    const char* supported
        = "automaticcolorcontrol, automaticlightcontrol, booleansequencer, colortouchdim, "
          "colorsequencer, motionsensorcontrol, scenesequencer, thresholdcontrol, touchdim, "
          "unknown";
    // Both messages are named variables because the rows below take c_str() of them; the strings
    // must live until expectFailures has run.
    const std::string wrongCase = std::string("`TouchDim` is not one of the supported values: ") + supported;
    const std::string missing = std::string("A value must be provided. Supported values: ") + supported;
    // A missing or unlisted kind is an enum error that quotes the value but gives no path. Other
    // faults are type errors that start with the path to the field, with list positions counted
    // from 0, as in TaskModule.links[0].name. An absent key is reported as "found nothing".
    const test::FailureRow failures[] = {
        { "kind in other letter case",
            R"({"active":true,"id":"t","name":"n","isLinkable":true,"type":"TouchDim"})",
            Failure::enumArgument, wrongCase.c_str() },
        { "no kind", R"({"active":true,"id":"t","name":"n","isLinkable":true})", Failure::enumArgument,
            missing.c_str() },
        { "no isLinkable", R"({"active":true,"id":"t","name":"n","type":"unknown"})", Failure::type,
            "TaskModule.isLinkable: expected a bool, found nothing" },
        { "link without name",
            R"({"active":true,"id":"t","name":"n","type":"unknown","isLinkable":true,"links":[{"id":"a","url":"u"}]})",
            Failure::type, "TaskModule.links[0].name: expected a text, found nothing" },
        { "output that is no object",
            R"({"active":true,"id":"t","name":"n","type":"unknown","isLinkable":true,"outputs":["g1"]})",
            Failure::type, "TaskModule.outputs[0]: expected an object, found a text" },
    };
    test::expectFailures<dto::TaskModule>(failures);
}

TEST(TaskModuleRecords, LightControlsWithTheirDefaults)
{
    // The smallest light control that still reads: each value object may be empty, but it has to
    // be there. Left out are input, switchMode, temporaryNominalValue, scenes, outputLevelRatio,
    // url and inputMeasureValue, which the expected text below fills in.
    const std::string alcMinimal
        = std::string(R"({"active":true,"id":"a","name":"n","type":"automaticlightcontrol",)")
        + R"("isLinkable":true,"tooBright":true,"generalParameters":{"onLevel":{},"shutOffDelay":60,)"
        + R"("sensorOrientedSpeed":false,"nominalValue":{},"turnOffThreshold":{}},"specificParameters":{)"
        + R"("speedUp":{},"speedDown":{},"slowWindow":{},"slowWindowStep":{},"fastWindow":{},"fastWindowStep":{},)"
        + R"("dogleg":{},"dynamicLightControl":{"active":true,"correctionFactor":0}},"sceneCount":0})";
    // What an empty value object becomes when written: -1 in all three numbers and the plain
    // minMax form.
    const char* mm = R"({"value":-1,"minimum":-1,"maximum":-1,"runtimeType":"minMax"})";
    // Two fields default to the minMaxActive form with "active" false instead:
    // temporaryNominalValue, which the input lacks, and dogleg, which it gives as {}. So the
    // default form depends on the field, not on the JSON. An absent input and measure value are
    // written as null here, while absent outputs are not written at all.
    const std::string alcWritten
        = std::string(R"({"active":true,"id":"a","name":"n","type":"automaticlightcontrol",)")
        + R"("isLinkable":true,"input":null,"tooBright":true,"generalParameters":{"onLevel":)" + mm
        + R"(,"shutOffDelay":60,"sensorOrientedSpeed":false,"nominalValue":)" + mm + R"(,"turnOffThreshold":)"
        + mm + R"(,"switchMode":"SwitchBoth","temporaryNominalValue":{"value":-1,"minimum":-1,"maximum":-1,)"
        + R"("active":false,"runtimeType":"minMaxActive"}},"specificParameters":{"speedUp":)" + mm
        + R"(,"speedDown":)" + mm + R"(,"slowWindow":)" + mm + R"(,"slowWindowStep":)" + mm
        + R"(,"fastWindow":)" + mm + R"(,"fastWindowStep":)" + mm
        + R"(,"dogleg":{"value":-1,"minimum":-1,"maximum":-1,"active":false,"runtimeType":"minMaxActive"},)"
        + R"("dynamicLightControl":{"active":true,"correctionFactor":0}},"sceneCount":0,"scenes":[],)"
        + R"("outputLevelRatio":[],"url":"","inputMeasureValue":null,"linksCount":0,"links":[]})";
    // An explicit null for baseLight reads like an absent key, and the key is then dropped on
    // writing.
    const std::string mscMinimal
        = std::string(R"({"active":false,"id":"m","name":"n","type":"motionsensorcontrol",)")
        + R"("isLinkable":false,"motionDetected":true,"isMotionControlSwitchedOn":false,)"
        + R"("generalParameters":{"shutOffDelay":300},"baseLight":null})";
    // What a missing input turns into differs by kind: the light control writes null, the motion
    // sensor control an empty text. The threshold row gives switchOnScenes before switchOffScenes,
    // and the output must have them the other way round.
    const test::Golden rows[] = {
        { "automatic light control: input and measure value written as null, lists empty", alcMinimal.c_str(),
            nullptr, alcWritten.c_str() },
        { "motion sensor control: empty input, switch mode defaulted, no base light", mscMinimal.c_str(),
            "TaskModule.motionsensorcontrol(active: false, id: m, name: n, type: "
            "TaskModuleType.motionsensorcontrol, isLinkable: false, motionDetected: true, "
            "isMotionControlSwitchedOn: false, generalParameters: MotionSensorControlGeneralParameters("
            "shutOffDelay: 300, switchMode: SwitchMode.switchBoth), input: , url: , scenes: [], baseLight: "
            "null, "
            "outputCount: null, outputs: null, linksCount: 0, links: [])",
            R"({"active":false,"id":"m","name":"n","type":"motionsensorcontrol","isLinkable":false,)"
            R"("motionDetected":true,"isMotionControlSwitchedOn":false,"generalParameters":{"shutOffDelay":300,)"
            R"("switchMode":"SwitchBoth"},"input":"","url":"","scenes":[],"linksCount":0,"links":[]})" },
        { "threshold control with empty scene lists",
            R"({"active":true,"id":"t","name":"n","type":"thresholdcontrol","isLinkable":true,"value":false,)"
            R"("hysteresis":5,"setLevel":100,"switchOnScenes":[],"switchOffScenes":[],"sceneCount":0})",
            "TaskModule.thresholdcontrol(active: true, id: t, name: n, type: "
            "TaskModuleType.thresholdcontrol, "
            "isLinkable: true, value: false, hysteresis: 5, setLevel: 100, switchOffScenes: [], "
            "switchOnScenes: "
            "[], sceneCount: 0, scenes: [], url: , outputCount: null, outputs: null, linksCount: 0, links: "
            "[])",
            R"({"active":true,"id":"t","name":"n","type":"thresholdcontrol","isLinkable":true,"value":false,)"
            R"("hysteresis":5,"setLevel":100,"switchOffScenes":[],"switchOnScenes":[],"sceneCount":0,"scenes":[],)"
            R"("url":"","linksCount":0,"links":[]})" },
    };
    test::expectGoldens<dto::TaskModule>(rows);

    // The first row lacks isLinkable and generalParameters alike, yet the message names
    // isLinkable; once that is present, the second row reports generalParameters. Reordering the
    // reads in a record can therefore change which error appears. The two switch scene lists may
    // be empty but not absent, unlike "scenes", which defaults to an empty list.
    const test::FailureRow failures[] = {
        { "automatic light control without isLinkable",
            R"({"active":true,"id":"a","name":"n","type":"automaticlightcontrol","tooBright":true})",
            Failure::type, "TaskModule.isLinkable: expected a bool, found nothing" },
        { "automatic light control without generalParameters",
            R"({"active":true,"id":"a","name":"n","type":"automaticlightcontrol","isLinkable":true,"tooBright":true})",
            Failure::type, "TaskModule.generalParameters: expected an object, found nothing" },
        { "motion sensor control without shutOffDelay",
            R"({"active":true,"id":"m","name":"n","type":"motionsensorcontrol","isLinkable":true,)"
            R"("motionDetected":true,"isMotionControlSwitchedOn":true,"generalParameters":{}})",
            Failure::type, "TaskModule.generalParameters.shutOffDelay: expected an integer, found nothing" },
        { "switch mode in other letter case",
            R"({"active":true,"id":"m","name":"n","type":"motionsensorcontrol","isLinkable":true,)"
            R"("motionDetected":true,"isMotionControlSwitchedOn":true,)"
            R"("generalParameters":{"shutOffDelay":1,"switchMode":"switchBoth"}})",
            Failure::enumArgument,
            "`switchBoth` is not one of the supported values: OnlySwitchOn, OnlySwitchOff, SwitchBoth, "
            "Unknown" },
        { "threshold control without switchOnScenes",
            R"({"active":true,"id":"t","name":"n","type":"thresholdcontrol","isLinkable":true,"value":false,)"
            R"("hysteresis":5,"setLevel":100,"switchOffScenes":[],"sceneCount":0})",
            Failure::type, "TaskModule.switchOnScenes: expected an array, found nothing" },
    };
    test::expectFailures<dto::TaskModule>(failures);
}

TEST(TaskModuleRecords, TouchDimModules)
{
    // Has the four shared keys and nothing else; the check for a missing input at the end of the
    // test uses it again.
    const char* bare = R"({"active":true,"id":"d","name":"n","type":"touchdim"})";
    // isLinkable defaults to false for these kinds, whereas a plain module without it fails. A
    // missing input is null in the text form but is left out of the JSON, unlike the light
    // control, which writes it as null. In the second row the output scene has no state and gets
    // SwitchOffScene, and the missing limits of dimSpeed become -1.
    const test::Golden rows[] = {
        { "touch-dim with only the required keys", bare,
            "TaskModule.touchdim(active: true, id: d, name: n, type: TaskModuleType.touchdim, dimMode: "
            "DimMode.dimNone, url: , dimSpeed: Value.minMax(rawValue: -1, minimum: -1, maximum: -1), "
            "dimStep: "
            "Value.minMax(rawValue: -1, minimum: -1, maximum: -1), outputScenes: [], dimToLevel: DimToLevel("
            "dimToLevel: false, dimToLevelInPercent: -1), doubleClickAction: DoubleClickAction.doNothing, "
            "switchMode: SwitchMode.switchBoth, input: null, outputCount: null, outputs: null, linksCount: "
            "0, "
            "links: [], isLinkable: false)",
            R"({"active":true,"id":"d","name":"n","type":"touchdim","dimMode":"DimNone","url":"",)"
            R"("dimSpeed":{"value":-1,"minimum":-1,"maximum":-1,"runtimeType":"minMax"},)"
            R"("dimStep":{"value":-1,"minimum":-1,"maximum":-1,"runtimeType":"minMax"},"outputScenes":[],)"
            R"("dimToLevel":{"dimToLevel":false,"dimToLevelInPercent":-1},"doubleClickAction":"DoNothing",)"
            R"("switchMode":"SwitchBoth","linksCount":0,"links":[],"isLinkable":false})" },
        { "colour touch-dim puts its colour mode first",
            R"({"active":true,"id":"d","name":"n","type":"colortouchdim","colorMode":"HueSaturation",)"
            R"("dimSpeed":{"value":2,"runtimeType":"minMaxActive","active":true},)"
            R"("outputScenes":[{"sceneUrl":"rest/devices/scenes/s"}]})",
            nullptr,
            R"({"colorMode":"HueSaturation","active":true,"id":"d","name":"n","type":"colortouchdim",)"
            R"("dimMode":"DimNone","url":"","dimSpeed":{"value":2,"minimum":-1,"maximum":-1,)"
            R"("runtimeType":"minMaxActive"},"dimStep":{"value":-1,"minimum":-1,"maximum":-1,)"
            R"("runtimeType":"minMax"},"outputScenes":[{"sceneUrl":"rest/devices/scenes/s",)"
            R"("state":"SwitchOffScene"}],"dimToLevel":{"dimToLevel":false,"dimToLevelInPercent":-1},)"
            R"("doubleClickAction":"DoNothing","switchMode":"SwitchBoth","linksCount":0,"links":[],)"
            R"("isLinkable":false})" },
    };
    test::expectGoldens<dto::TaskModule>(rows);

    // Having a default does not make a field lenient: a missing dimMode reads as DimNone, but one
    // in the wrong letter case still fails. The colour mode has no default, so leaving it out is
    // an error.
    const test::FailureRow failures[] = {
        { "colour touch-dim without colour mode",
            R"({"active":true,"id":"d","name":"n","type":"colortouchdim"})", Failure::enumArgument,
            "A value must be provided. Supported values: ColorTemperature, HueSaturation" },
        { "dim mode in lower case",
            R"({"active":true,"id":"d","name":"n","type":"touchdim","dimMode":"dimboth"})",
            Failure::enumArgument,
            "`dimboth` is not one of the supported values: OnlyDimUp, OnlyDimDown, DimBoth, DimNone" },
        { "dim speed that is no object",
            R"({"active":true,"id":"d","name":"n","type":"touchdim","dimSpeed":3})", Failure::type,
            "TaskModule.dimSpeed: expected an object, found an integer" },
    };
    test::expectFailures<dto::TaskModule>(failures);

    // The argument is pasted in as raw JSON, so a text must bring its own quotes. The joined
    // string is a temporary that lives until readModule has returned, which is long enough for its
    // c_str().
    const auto withInput = [](const char* input) {
        return std::get<dto::TouchDim>(readModule(
            (std::string(R"({"active":true,"id":"d","name":"n","type":"touchdim","input":)") + input + "}")
                .c_str()));
    };
    // The modules differ in nothing but the input path, so equality has to take the input into
    // account.
    EXPECT_NE(withInput(R"("rest/devices/controls/switches/a")"),
        withInput(R"("rest/devices/controls/switches/b")"));
    EXPECT_EQ(std::get<dto::TouchDim>(readModule(bare)).inputSwitchId(), std::nullopt);
}

// Pins how an id is cut out of an input path, first on the free function and then through the
// accessors of the records.
TEST(TaskModuleRecords, InputIds)
{
    struct Row
    {
        const char* input; // nullptr: no input
        // nullopt means that the input does not contain the prefix; an empty text means that it
        // does but has nothing else around it.
        std::optional<QString> id;
    };
    const QString prefix = dto::switchInputPrefix.toString();
    // The expected results follow one rule: the prefix must occur somewhere, each occurrence of it
    // is removed, and at most one leading slash goes too. So a path with two slashes in front
    // gives "/abc", one with "x/" in front gives "x/", and a text with the prefix twice gives
    // "ab". A sensor group path has no id under the switch prefix.
    const Row rows[] = {
        { nullptr, std::nullopt },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { "broadcast", std::nullopt },
        { "rest/devices/controls/switches/abc", u"abc"_qs },
        { "/rest/devices/controls/switches/abc", u"abc"_qs },
        { "//rest/devices/controls/switches/abc", u"/abc"_qs },
        { "x/rest/devices/controls/switches/", u"x/"_qs },
        { "rest/devices/controls/switches/arest/devices/controls/switches/b", u"ab"_qs },
        { "rest/devices/controls/switches/", u""_qs },
        { "/", std::nullopt },
        { "rest/devices/controls/sensors/groups/g1", std::nullopt },
    };
    for (const Row& row : rows) {
        // Keeps a missing input apart from an empty one, so that both are passed to the function,
        // although both must give no id.
        const std::optional<QString> input
            = row.input ? std::optional<QString>(QString::fromUtf8(row.input)) : std::nullopt;
        EXPECT_EQ(dto::processInput(input, dto::switchInputPrefix), row.id)
            << (row.input ? row.input : "null");
    }

    namespace f = test::fixtures;
    // Ties the ids to the sample modules. The second one has a leading slash in its path, and the
    // last two go by the sensor group prefix instead of the switch prefix.
    EXPECT_EQ(std::get<dto::TouchDim>(readModule(f::touchDim)).inputSwitchId(), u"sw1"_qs);
    EXPECT_EQ(std::get<dto::ColorTouchDim>(readModule(f::colorTouchDim)).inputSwitchId(), u"sw2"_qs);
    EXPECT_EQ(std::get<dto::AutomaticLightControl>(readModule(f::automaticLightControl)).inputSensorGroupId(),
        u"g1"_qs);
    EXPECT_EQ(std::get<dto::MotionSensorControl>(readModule(f::motionSensorControl)).inputSensorGroupId(),
        u"m1"_qs);

    // An absent input of a motion sensor control is held as an empty text, which must not come out
    // as an empty id.
    const dto::MotionSensorControl noInput { .input = QString() };
    EXPECT_EQ(noInput.inputSensorGroupId(), std::nullopt);
    // A path to a switch in a record that expects a sensor group gives no id, rather than the
    // switch's id under the wrong name.
    const dto::AutomaticLightControl switchInput { .input = u"rest/devices/controls/switches/s1"_qs };
    EXPECT_EQ(switchInput.inputSensorGroupId(), std::nullopt);
}

// The kind of every scene memory follows the module's kind, whatever "type" the memory says; the memory
// must still pass the read its own "type" asks for first.
TEST(TaskModuleRecords, ScenesReadTheirMemoryAsTheModulesKind)
{
    // Builds a threshold control with a single scene around the given memory. The argument is raw
    // JSON, so true or null can stand in for an object, and the final "}]}" closes the scene, the
    // list and the module.
    const auto thresholdWithMemory = [](const char* memory) {
        return std::string(
                   R"({"active":true,"id":"t","name":"n","type":"thresholdcontrol","isLinkable":true,)")
            + R"("value":false,"hysteresis":5,"setLevel":100,"switchOffScenes":[],"switchOnScenes":[],"sceneCount":1,)"
            + R"("scenes":[{"id":"s","name":"S","url":"u","sceneMemory":)" + memory + "}]}";
    };
    struct Row
    {
        const char* name;
        const char* memory;
        const char* writtenMemory; // nullptr: the read fails
        // Expected message when the read fails, and nullptr for the rows that succeed.
        const char* error;
    };
    // A missing type is filled in and a known type of another kind is replaced, but a type outside
    // the known ones is written back as it came. The marked motion memory fails although a
    // threshold memory needs no generalParameters, because its own type is read first. A null
    // memory is reported like an absent one.
    const Row rows[] = {
        { "no type", R"({"active":true})", R"({"active":true,"type":"thresholdControlSceneMemory"})",
            nullptr },
        { "another kind's type gives way to the module's kind",
            R"({"active":false,"type":"booleanSequencerSceneMemory"})",
            R"({"active":false,"type":"thresholdControlSceneMemory"})", nullptr },
        { "unknown type is kept", R"({"active":true,"type":"xyz"})", R"({"active":true,"type":"xyz"})",
            nullptr },
        { "marked motion memory without its general parameters",
            R"({"active":true,"type":"motionSensorControlSceneMemory"})", nullptr,
            "TaskModule.scenes[0].sceneMemory.generalParameters: expected an object, found nothing" },
        { "memory that is no object", R"(true)", nullptr,
            "TaskModule.scenes[0].sceneMemory: expected an object, found a bool" },
        { "no memory", R"(null)", nullptr,
            "TaskModule.scenes[0].sceneMemory: expected an object, found nothing" },
    };
    for (const Row& row : rows) {
        // The checks below do not stream the row's name themselves, so the trace adds it to their
        // messages.
        SCOPED_TRACE(row.name);
        const std::string json = thresholdWithMemory(row.memory);
        if (!row.writtenMemory) {
            test::expectFailure<dto::TaskModule>({ row.name, json.c_str(), Failure::type, row.error });
            continue;
        }
        const auto module = std::get<dto::ThresholdControl>(readModule(json.c_str()));
        // Has to be an ASSERT: the next lines use scenes[0], which would be out of range in an
        // empty list. A failure here ends the whole test, including the rows still to come.
        ASSERT_EQ(module.scenes.size(), 1);
        // Holds for the "xyz" row as well: the type text is kept, but the alternative still
        // follows the module.
        EXPECT_TRUE(std::holds_alternative<dto::ThresholdControlSceneMemory>(module.scenes[0].sceneMemory));
        EXPECT_EQ(dto::toJson(module.scenes[0].sceneMemory).dump(), row.writtenMemory);
    }

    // An automatic-light-control memory without "type" passes the first read as a plain memory and then
    // reads the keys of its kind.
    const std::string alc = std::string(test::fixtures::automaticLightControl);
    std::string untyped = alc;
    // The leading comma belongs to the piece. The tag is the last key of the memory, so cutting it
    // out with its comma leaves valid JSON that ends in "shutOffDelay":600. The module's own type
    // is in lower case and does not match.
    const std::string tag = R"(,"type":"automaticLightControlSceneMemory")";
    // If the sample no longer holds this exact piece, find returns npos and erase throws, so the
    // test cannot pass by accident on an unchanged text.
    untyped.erase(untyped.find(tag), tag.size());
    const auto module = std::get<dto::AutomaticLightControl>(readModule(untyped.c_str()));
    // Refers into the module above, which must stay alive as long as the memory is used.
    const auto& memory = std::get<dto::AutomaticLightControlSceneMemory>(module.scenes[0].sceneMemory);
    EXPECT_EQ(memory.type, u"automaticLightControlSceneMemory"_qs);
    // The sample has the level as the text "230"; valueOf must give it as a number.
    EXPECT_EQ(dto::valueOf(memory.onLevel), 230);
    // Comparing with the unedited sample shows that the type is not just filled in but also
    // written at its old place.
    EXPECT_EQ(dto::toJson(dto::TaskModule(module)).dump(), alc);

    // A memory marked as another kind that carries the keys of both reads as this kind and is written
    // as this kind, so that what is written can be read again.
    std::string marked = alc;
    // The general parameters are what the motion read insists on; shutOffDelay is enough, since
    // switchMode has a default. Without them the memory would fail before the module's kind came
    // into play.
    const std::string motionKeys
        = R"(,"generalParameters":{"shutOffDelay":1},"type":"motionSensorControlSceneMemory")";
    marked.replace(marked.find(tag), tag.size(), motionKeys);
    const dto::TaskModule markedModule = readModule(marked.c_str());
    const std::string written = dto::toJson(markedModule).dump();
    // The added general parameters are gone and the type is the module's again, since a memory is
    // written with the fields of the kind it was read as.
    EXPECT_EQ(written, alc);
    EXPECT_EQ(readModule(written.c_str()), markedModule);
}

TEST(TaskModuleRecords, SequencersWithTheirDefaults)
{
    // The eventing object with nothing set, shared by the three sequencer kinds below. The two
    // timer keys are written as null, not left out.
    const char* eventingDefault = R"({"eventingIterationsMaxReached":false,"events":[],)"
                                  R"("iterations":{"count":-1,"maximum":-1},"relative":false,)"
                                  R"("zz_dbg_timer_isActive":null,"zz_dbg_timer_remainingTime":null})";
    // Defaults differ between the sequencers: without the keys, the colour sequencer's count and
    // current index are -1, while the boolean and the scene sequencer start their current index at
    // 0.
    const std::string colorWritten
        = std::string(R"({"active":true,"id":"c","name":"n","type":"colorsequencer",)")
        + R"("url":"","operateWithoutOutputs":false,"colorSequenceCount":-1,"colorSequenceCurrentIndex":-1,)"
        + R"("colorSequence":[],"generalParameters":{"eventing":)" + eventingDefault
        + R"(},"isLinkable":false,"scenes":[],"linksCount":0,"links":[]})";
    const std::string booleanWritten
        = std::string(R"({"active":true,"id":"b","name":"n","type":"booleansequencer",)")
        + R"("isLinkable":true,"currentValue":true,"sceneCount":0,"sequenceCount":0,"scenes":[],"sequence":[],)"
        + R"("sequenceCurrentIndex":0,"url":"","generalParameters":{"eventing":)" + eventingDefault
        + R"(},"linksCount":0,"links":[]})";
    // Missing and empty general parameters must give the same colour sequencer, hence one expected
    // text for two rows. The last row has no expected JSON; it is skipped by the loop below and
    // checked on its own.
    const test::Golden rows[] = {
        { "colour sequencer with only the required keys",
            R"({"active":true,"id":"c","name":"n","type":"colorsequencer"})", nullptr, colorWritten.c_str() },
        { "colour sequencer with empty general parameters",
            R"({"active":true,"id":"c","name":"n","type":"colorsequencer","generalParameters":{}})", nullptr,
            colorWritten.c_str() },
        { "boolean sequencer with only the required keys",
            R"({"active":true,"id":"b","name":"n","type":"booleansequencer","isLinkable":true,"currentValue":true,)"
            R"("sceneCount":0,"sequenceCount":0})",
            nullptr, booleanWritten.c_str() },
        { "scene sequencer: missing lists empty, input written as null, no outputs",
            R"({"active":true,"id":"s","name":"n","type":"scenesequencer","isLinkable":false,)"
            R"("sceneSequenceCount":0,"callSceneOnStart":true,"ignoreSelfSceneCall":false,)"
            R"("sceneCallCategories":[],"generalParameters":{"eventing":{}},"sceneCount":0})",
            "TaskModule.scenesequencer(active: true, id: s, name: n, type: TaskModuleType.scenesequencer, "
            "isLinkable: false, input: null, sceneSequenceCount: 0, callSceneOnStart: true, "
            "ignoreSelfSceneCall: false, sceneCallCategories: [], generalParameters: "
            "SceneSequencerGeneralParameters(eventing: Eventing(eventingIterationsMaxReached: false, events: "
            "[], "
            "iterations: Iterations(count: -1, maximum: -1), relative: false, zzDbgTimerIsActive: null, "
            "zzDbgTimerRemainingTime: null)), sceneCount: 0, sceneSequenceCurrentIndex: 0, sceneSequence: "
            "[], "
            "scenes: [], url: , outputCount: null, outputs: null, linksCount: 0, links: [])",
            nullptr },
    };
    for (const test::Golden& row : rows) {
        if (row.output)
            test::expectGolden<dto::TaskModule>(row);
    }
    // Index 3 is the scene sequencer's row. A row added in front of it must move this index and
    // the one in the next line.
    const dto::TaskModule sceneSequencer = readModule(rows[3].input);
    EXPECT_EQ(dto::toText(sceneSequencer), QString::fromUtf8(rows[3].text));
    EXPECT_EQ(dto::toJson(sceneSequencer).dump(),
        std::string(
            R"({"active":true,"id":"s","name":"n","type":"scenesequencer","isLinkable":false,"input":null,)")
            + R"("sceneSequenceCount":0,"callSceneOnStart":true,"ignoreSelfSceneCall":false,"sceneCallCategories":[],)"
            + R"("generalParameters":{"eventing":)" + eventingDefault
            + R"(},"sceneCount":0,"sceneSequenceCurrentIndex":0,"sceneSequence":[],"scenes":[],"url":"",)"
            + R"("linksCount":0,"links":[]})");

    // Leniency differs by kind: the colour sequencer accepts empty general parameters, but the
    // scene sequencer needs the eventing key inside them. For the boolean sequencer they may be
    // absent, yet an array in their place is still an error. In the last row "Unknown" fails
    // because the table spells it in lower case.
    const test::FailureRow failures[] = {
        { "colour step without distance to the next",
            R"({"active":true,"id":"c","name":"n","type":"colorsequencer","colorSequence":[{)"
            R"("colorTemperatureActive":true,"hsActive":false,"index":0,"lightnessActive":false}]})",
            Failure::type, "TaskModule.colorSequence[0].distanceToNext: expected an integer, found nothing" },
        { "boolean sequencer without current value",
            R"({"active":true,"id":"b","name":"n","type":"booleansequencer","isLinkable":true,)"
            R"("sceneCount":0,"sequenceCount":0})",
            Failure::type, "TaskModule.currentValue: expected a bool, found nothing" },
        { "boolean sequencer with general parameters that are no object",
            R"({"active":true,"id":"b","name":"n","type":"booleansequencer","isLinkable":true,"currentValue":true,)"
            R"("sceneCount":0,"sequenceCount":0,"generalParameters":[]})",
            Failure::type, "TaskModule.generalParameters: expected an object, found an array" },
        { "scene sequencer without isLinkable",
            R"({"active":true,"id":"s","name":"n","type":"scenesequencer","sceneSequenceCount":0,)"
            R"("callSceneOnStart":true,"ignoreSelfSceneCall":false,"sceneCallCategories":[],)"
            R"("generalParameters":{"eventing":{}},"sceneCount":0})",
            Failure::type, "TaskModule.isLinkable: expected a bool, found nothing" },
        { "scene sequencer whose general parameters lack the eventing",
            R"({"active":true,"id":"s","name":"n","type":"scenesequencer","isLinkable":true,)"
            R"("sceneSequenceCount":0,"callSceneOnStart":true,"ignoreSelfSceneCall":false,)"
            R"("sceneCallCategories":[],"generalParameters":{},"sceneCount":0})",
            Failure::type, "TaskModule.generalParameters.eventing: expected an object, found nothing" },
        { "scene call category outside the table",
            R"({"active":true,"id":"s","name":"n","type":"scenesequencer","isLinkable":true,)"
            R"("sceneSequenceCount":0,"callSceneOnStart":true,"ignoreSelfSceneCall":false,)"
            R"("sceneCallCategories":["systemlight","Unknown"],"generalParameters":{"eventing":{}},"sceneCount":0})",
            Failure::enumArgument,
            "`Unknown` is not one of the supported values: systemcontrol, systemlight, systemtaskmodule, "
            "systemtechnology, systemany, unknown" },
    };
    test::expectFailures<dto::TaskModule>(failures);

    // Compares the enum values themselves, since the round trip alone shows just their texts. The
    // order from the JSON has to be kept.
    const auto sequencer = std::get<dto::SceneSequencer>(readModule(test::fixtures::sceneSequencer));
    EXPECT_EQ(sequencer.sceneCallCategories,
        QList<dto::SceneCallCategory>(
            { dto::SceneCallCategory::systemlight, dto::SceneCallCategory::systemany }));
}

TEST(TaskModuleRecords, EqualityNeedsTheSameVariant)
{
    // Gives the same id, name and active flag as the colour module below, so apart from the colour
    // mode the two differ by their kind.
    const char* touch = R"({"active":true,"id":"d","name":"n","type":"touchdim"})";
    const char* color
        = R"({"active":true,"id":"d","name":"n","type":"colortouchdim","colorMode":"ColorTemperature"})";
    EXPECT_NE(readModule(touch), readModule(color));
    // Contains the same two links as the text below in the opposite order. Links are compared as a
    // list, so swapping them makes the modules unequal.
    const char* first = R"({"active":true,"id":"t","name":"n","type":"unknown","isLinkable":true,)"
                        R"("links":[{"id":"a","name":"A","url":"u"},{"id":"b","name":"B","url":"v"}]})";
    const char* second = R"({"active":true,"id":"t","name":"n","type":"unknown","isLinkable":true,)"
                         R"("links":[{"id":"b","name":"B","url":"v"},{"id":"a","name":"A","url":"u"}]})";
    EXPECT_NE(readModule(first), readModule(second));
}

TEST(TaskModuleListRecords, ReadAndWriteBack)
{
    // A list without modules, or with null in their place, reads as empty, and a missing count
    // becomes -1. The count is kept as it came and not worked out from the list: the second row
    // says 2 and writes 2 beside an empty list. Unlike absent outputs of a module, a missing
    // eventSupport is written as null.
    const test::Golden rows[] = {
        { "empty", "{}", "TaskModuleList(moduleCount: -1, modules: [], eventSupport: null)",
            R"({"moduleCount":-1,"modules":[],"eventSupport":null})" },
        { "null modules", R"({"moduleCount":2,"modules":null})",
            "TaskModuleList(moduleCount: 2, modules: [], eventSupport: null)",
            R"({"moduleCount":2,"modules":[],"eventSupport":null})" },
        { "entries of every kind the table has",
            R"({"eventSupport":{"active":true},"moduleCount":2,"modules":[{"url":"rest/devices/taskmodules/t1",)"
            R"("type":"automaticcolorcontrol","name":"acc","id":"t1","active":true},{"active":false,"id":"t2",)"
            R"("name":"x","type":"unknown","url":"rest/devices/taskmodules/t2"}]})",
            "TaskModuleList(moduleCount: 2, modules: [TaskModuleListEntry(active: true, id: t1, name: acc, "
            "type: "
            "TaskModuleType.automaticcolorcontrol, url: rest/devices/taskmodules/t1), "
            "TaskModuleListEntry(active: "
            "false, id: t2, name: x, type: TaskModuleType.unknown, url: rest/devices/taskmodules/t2)], "
            "eventSupport: EventSupport(active: true))",
            R"({"moduleCount":2,"modules":[{"active":true,"id":"t1","name":"acc","type":"automaticcolorcontrol",)"
            R"("url":"rest/devices/taskmodules/t1"},{"active":false,"id":"t2","name":"x","type":"unknown",)"
            R"("url":"rest/devices/taskmodules/t2"}],"eventSupport":{"active":true}})" },
    };
    test::expectGoldens<dto::TaskModuleList>(rows);

    // Entries accept the same kinds as full modules, so a kind added to that table changes this
    // message as well. An entry must have a url, while a full module falls back to an empty one.
    const test::FailureRow failures[] = {
        { "kind the table lacks",
            R"({"modules":[{"active":true,"id":"t","name":"n","type":"presence","url":"u"}]})",
            Failure::enumArgument,
            "`presence` is not one of the supported values: automaticcolorcontrol, automaticlightcontrol, "
            "booleansequencer, colortouchdim, colorsequencer, motionsensorcontrol, scenesequencer, "
            "thresholdcontrol, touchdim, unknown" },
        { "entry without url", R"({"modules":[{"active":true,"id":"t","name":"n","type":"unknown"}]})",
            Failure::type, "TaskModuleList.modules[0].url: expected a text, found nothing" },
    };
    test::expectFailures<dto::TaskModuleList>(failures);

    // Reads the record directly, not through a touch-dim module, so that its text form is pinned
    // too. The text shows the enumerator switchOffScene, the JSON the controller's spelling
    // SwitchOffScene.
    test::expectGoldens<dto::OutputScene>({ { "state defaulted", R"({"sceneUrl":"rest/devices/scenes/s"})",
        "OutputScene(sceneUrl: rest/devices/scenes/s, state: OutputSceneState.switchOffScene)",
        R"({"sceneUrl":"rest/devices/scenes/s","state":"SwitchOffScene"})" } });
}

} // namespace
