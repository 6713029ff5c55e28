/*
 * Checks the rules for light functions as plain values: how two states combine, when the features
 * of a group make a function unavailable, what each kind of function controls and needs, and how
 * functions compare and sort. Most tests are tables whose rows run through one loop, so a new case
 * is usually a new row. The expectations hang together, because a function is shown with its
 * reported state only if the group has the features that its type requires.
 */
#include "domain/light_management/light_function/light_function.h"

#include <gtest/gtest.h>

#include <vector>

namespace domain {
namespace {

using Type = LightFunctionType;

Brightness level(int dali)
{
    return Brightness::fromDali(dali);
}

// The states rank from unavailable through unconfigured and configured up to active, and the
// higher one wins. Unavailable combined with configured gives configured, so one unavailable part
// does not hide the other. The result rests on the order in which the enumerators are declared,
// and reordering them would change it.
TEST(LightFunctionState, CombiningKeepsTheLaterDeclaredState)
{
    struct Row
    {
        LightFunctionState a;
        LightFunctionState b;
        LightFunctionState combined;
    };
    const std::vector<Row> rows = {
        { LightFunctionState::configured, LightFunctionState::unconfigured, LightFunctionState::configured },
        { LightFunctionState::unavailable, LightFunctionState::unconfigured,
            LightFunctionState::unconfigured },
        { LightFunctionState::unavailable, LightFunctionState::configured, LightFunctionState::configured },
        { LightFunctionState::unavailable, LightFunctionState::active, LightFunctionState::active },
        { LightFunctionState::active, LightFunctionState::configured, LightFunctionState::active },
        { LightFunctionState::unavailable, LightFunctionState::unavailable, LightFunctionState::unavailable },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(combine(row.a, row.b), row.combined) << toText(row.a) << " " << toText(row.b);
        // The arguments are swapped because the result must not depend on which state comes first.
        EXPECT_EQ(combine(row.b, row.a), row.combined);
    }
}

// A function needs all of its features, not just one: daylight control with a light sensor but no
// dimmable light is unavailable, and so is presence control with a motion sensor but no light to
// switch. If the features are there, the reported state passes through unchanged, so the check can
// lower a state but does not raise one.
TEST(LightFunctionState, FeaturesAGroupLacksMakeTheFunctionUnavailable)
{
    const FeatureSet dimmable { DeviceFeature::onoff, DeviceFeature::dimmable };
    const FeatureSet dimmableWithLightSensor { DeviceFeature::onoff, DeviceFeature::dimmable,
        DeviceFeature::lightSensing };
    const FeatureSet onoffWithMotion { DeviceFeature::onoff, DeviceFeature::motionSensing };
    const FeatureSet tunable { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::wwcw };
    struct Row
    {
        const char* label;
        Type type;
        LightFunctionState reported;
        FeatureSet features;
        LightFunctionState shown;
    };
    const std::vector<Row> rows = {
        { "daylight control without light sensor", Type::automaticLightControl, LightFunctionState::active,
            dimmable, LightFunctionState::unavailable },
        { "daylight control with light sensor", Type::automaticLightControl, LightFunctionState::active,
            dimmableWithLightSensor, LightFunctionState::active },
        { "daylight control, light sensor but not dimmable", Type::automaticLightControl,
            LightFunctionState::configured, FeatureSet { DeviceFeature::onoff, DeviceFeature::lightSensing },
            LightFunctionState::unavailable },
        { "presence without motion sensor", Type::motionSensorControl, LightFunctionState::configured,
            dimmable, LightFunctionState::unavailable },
        { "presence with motion sensor", Type::motionSensorControl, LightFunctionState::unconfigured,
            onoffWithMotion, LightFunctionState::unconfigured },
        { "presence, motion sensor only", Type::motionSensorControl, LightFunctionState::active,
            FeatureSet { DeviceFeature::motionSensing }, LightFunctionState::unavailable },
        { "colour control without tunable white", Type::automaticColorControl, LightFunctionState::active,
            dimmable, LightFunctionState::unavailable },
        { "colour control with tunable white", Type::automaticColorControl, LightFunctionState::active,
            tunable, LightFunctionState::active },
        { "unavailable stays unavailable", Type::automaticColorControl, LightFunctionState::unavailable,
            tunable, LightFunctionState::unavailable },
    };
    // An unavailable state reported for a tunable group stays unavailable, although the features
    // alone would allow the function.
    for (const Row& row : rows)
        EXPECT_EQ(stateForFeatures(row.type, row.reported, row.features), row.shown) << row.label;
}

// Each row builds one kind of function and names the type, the controlled quantity and the
// features that follow from the kind. Two kinds can share a quantity and still differ in needs:
// fixed brightness asks for a dimmable group, automatic brightness for a light sensor as well.
TEST(LightFunction, EachKindFixesTypeQuantityAndRequiredFeatures)
{
    struct Row
    {
        LightFunction function;
        Type type;
        ControlledLightParameter parameter;
        FeatureSet required;
    };
    const std::vector<Row> rows = {
        { OnOffFunction { .on = true }, Type::onOff, ControlledLightParameter::onoff,
            { DeviceFeature::onoff } },
        { FixedBrightness { .brightness = level(200) }, Type::lightLevel,
            ControlledLightParameter::brightness, { DeviceFeature::dimmable } },
        { FixedColorTemperature { .colorTemperature = 4000 }, Type::color,
            ControlledLightParameter::colorTemperature, { DeviceFeature::wwcw } },
        { AutomaticBrightness { .nominalValue = 500, .brightness = level(254), .shutOffDelay = 60 },
            Type::automaticLightControl, ControlledLightParameter::brightness,
            { DeviceFeature::dimmable, DeviceFeature::lightSensing } },
        { AutomaticColorTemperature {}, Type::automaticColorControl,
            ControlledLightParameter::colorTemperature, { DeviceFeature::wwcw } },
        { PresenceDetection {}, Type::motionSensorControl, ControlledLightParameter::onoff,
            { DeviceFeature::onoff, DeviceFeature::motionSensing } },
        { EmptyGroupLightFunction::getDummyFunction(), Type::invalidFunction,
            ControlledLightParameter::invalid, {} },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.function.type(), row.type) << row.function.toString();
        EXPECT_EQ(row.function.controlledParameter(), row.parameter) << row.function.toString();
        EXPECT_EQ(row.function.requiredFeatures(), row.required) << row.function.toString();
        // The features can be asked for by type as well as by function, and the two answers must
        // agree, or a function could be offered to a group that cannot run it.
        EXPECT_EQ(requiredFeaturesOf(row.type), row.required);
    }
    // The placeholder requires nothing, and an empty requirement is met by any group, even one
    // with no features.
    EXPECT_TRUE(
        FeatureSet {}.supports(std::nullopt, EmptyGroupLightFunction::getDummyFunction().requiredFeatures()))
        << "a group without any feature still supports the placeholder";
}

TEST(LightFunction, EqualityComparesKindAndMembers)
{
    const LightFunction automatic
        = AutomaticBrightness { .nominalValue = 500, .brightness = level(254), .shutOffDelay = 60 };
    // A difference of one in a single member, 61 against 60, is enough to make two functions
    // unequal.
    EXPECT_NE(automatic,
        LightFunction(
            AutomaticBrightness { .nominalValue = 500, .brightness = level(254), .shutOffDelay = 61 }));
    EXPECT_EQ(automatic,
        LightFunction(
            AutomaticBrightness { .nominalValue = 500, .brightness = level(254), .shutOffDelay = 60 }));
    EXPECT_EQ(LightFunction(AutomaticColorTemperature {}), LightFunction(AutomaticColorTemperature {}));
    // Both hold brightness 200, but the kind is compared too, so a fixed level does not equal an
    // automatic one.
    EXPECT_NE(LightFunction(FixedBrightness { .brightness = level(200) }),
        LightFunction(AutomaticBrightness { .brightness = level(200) }));
    // Members left out take their defaults, so these two pairs also show that the default hue is
    // not 1 and that the default mode is not half.
    EXPECT_NE(LightFunction(FixedColorTemperature { .colorTemperature = 4000 }),
        LightFunction(FixedColorTemperature { .colorTemperature = 4000, .hue = 1 }));
    EXPECT_NE(LightFunction(PresenceDetection {}),
        LightFunction(PresenceDetection { .motionControlAutomaticMode = AutomaticMode::half }));
    // Separately built but equal functions must give the same hash, as hashed containers require.
    EXPECT_EQ(qHash(automatic),
        qHash(LightFunction(
            AutomaticBrightness { .nominalValue = 500, .brightness = level(254), .shutOffDelay = 60 })));
}

// The list names the types in the order in which they are meant to sort, with the three automatic
// ones in front. The comparison uses the values of the enumerators, so a new type has to be
// declared in the right place and not simply at the end.
TEST(LightFunctionType, AutomaticFunctionsSortFirst)
{
    const std::vector<Type> declared = { Type::motionSensorControl, Type::automaticLightControl,
        Type::automaticColorControl, Type::lightLevel, Type::onOff, Type::color, Type::invalidFunction };
    EXPECT_TRUE(std::ranges::is_sorted(declared));
    // The text carries the name of the enumeration in front of the enumerator, joined by a dot.
    EXPECT_EQ(toText(Type::automaticColorControl), QStringLiteral("LightFunctionType.automaticColorControl"));
    EXPECT_EQ(toText(LightFunctionState::active), QStringLiteral("LightFunctionState.active"));
}

} // namespace
} // namespace domain
