/*
 * Checks how device features are derived and compared. Light types, sensor types and push-button
 * functions each map to a FeatureSet, and supports() decides whether one set holds all that is
 * asked of it. The last test joins both halves: the features of a group's light type are held
 * against those a button function requires.
 */
#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "domain/light_management/logical_device/switch_function.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

using F = DeviceFeature;

// The three arguments add up to one request, and the set must hold all of it; one missing feature
// in any argument makes the answer false.
TEST(FeatureSetTest, SupportsMergesEveryGivenArgument)
{
    const FeatureSet dimmable { F::onoff, F::dimmable };
    struct Row
    {
        const char* label;
        // An argument left as nullopt asks for nothing, so a row with three of them is supported
        // by any set.
        std::optional<F> feature;
        std::optional<FeatureSet> featureSet;
        std::optional<FeatureSet::Features> features;
        bool expected;
    };
    // In the mixed rows one argument is held and another is not: onoff is in the set but emergency
    // is not, so the answer is false. An implementation that stopped at the first held argument
    // would fail there.
    const Row rows[] = {
        { "nothing asked", std::nullopt, std::nullopt, std::nullopt, true },
        { "one held feature", F::dimmable, std::nullopt, std::nullopt, true },
        { "a set with a missing feature", std::nullopt, FeatureSet { F::wwcw }, std::nullopt, false },
        { "plain features, all held", std::nullopt, std::nullopt,
            FeatureSet::Features { F::onoff, F::dimmable }, true },
        { "held feature but missing in the set", F::onoff, FeatureSet { F::emergency }, std::nullopt, false },
        { "held set but missing plain feature", std::nullopt, FeatureSet { F::onoff },
            FeatureSet::Features { F::lightSensing }, false },
        { "all three held", F::onoff, FeatureSet { F::dimmable }, FeatureSet::Features { F::onoff }, true },
    };
    for (const Row& row : rows)
        EXPECT_EQ(dimmable.supports(row.feature, row.featureSet, row.features), row.expected) << row.label;
}

TEST(FeatureSetTest, MissingAndFold)
{
    // The receiver is what is held, the argument what is wanted: {onoff} against {onoff, dimmable,
    // wwcw} leaves {dimmable, wwcw}.
    EXPECT_EQ(FeatureSet { F::onoff }.missing(FeatureSet { F::onoff, F::dimmable, F::wwcw }),
        (FeatureSet { F::dimmable, F::wwcw }));
    EXPECT_TRUE(FeatureSet { F::onoff }.missing(FeatureSet {}).isEmpty());
    EXPECT_TRUE(FeatureSet {}.missing(FeatureSet {}).isEmpty());

    EXPECT_TRUE(FeatureSet::foldFeaturesFrom({}).isEmpty());
    const Light onOff("1", Name::withoutValidation("a"), LightType::onOffLight);
    const Light dimmable("2", Name::withoutValidation("b"), LightType::dimmableLight);
    // Folding is a union: {onoff} and {onoff, dimmable} give two features, with onoff counted
    // once.
    EXPECT_EQ(FeatureSet::foldFeaturesFrom({ onOff.features(), dimmable.features() }),
        (FeatureSet { F::dimmable, F::onoff }));
    const LightSensor sensor(Brightness::fromDali(85), false, "3", LightSensorType::normal,
        Name::withoutValidation("s"), std::nullopt);
    EXPECT_EQ(FeatureSet::foldFeaturesFrom({ sensor.features() }), FeatureSet { F::lightSensing });

    // Order never matters, for equality and hash alike.
    EXPECT_EQ(qHash(FeatureSet { F::onoff, F::wwcw }), qHash(FeatureSet { F::wwcw, F::onoff }));
    EXPECT_TRUE(FeatureSet { F::onoff }.isNotEmpty());
}

TEST(FeatureSetTest, FeaturesOfEveryLightAndSensorKind)
{
    struct Row
    {
        LightType type;
        FeatureSet features;
    };
    // Each step from on/off to dimmable to tunable white adds one feature. An emergency light can
    // be switched but not dimmed, which matters for the button functions below, and an unknown
    // light has no features at all.
    const Row rows[] = {
        { LightType::onOffLight, { F::onoff } },
        { LightType::dimmableLight, { F::onoff, F::dimmable } },
        { LightType::tunableWhiteLight, { F::onoff, F::dimmable, F::wwcw } },
        { LightType::emergencyLight, { F::onoff, F::emergency } },
        { LightType::unknownLight, {} },
    };
    for (const Row& row : rows) {
        const Light light("l", Name::withoutValidation("L"), row.type);
        EXPECT_EQ(light.features(), row.features) << toText(row.type);
    }
    const MotionSensor motion(
        false, "m", Name::withoutValidation("M"), MotionDetection::noMotionDetected, std::nullopt);
    EXPECT_EQ(motion.features(), FeatureSet { F::motionSensing });
    // An unknown sensor type maps to the empty set, as the unknown light does.
    EXPECT_TRUE(toDeviceFeatures(SensorType::unknown).isEmpty());
}

TEST(FeatureSetTest, WhichGroupsAPushButtonFunctionMayDrive)
{
    // A group is represented here by the features of one light type: {onoff, emergency} and
    // {onoff, dimmable, wwcw}.
    const FeatureSet emergencyGroup = toDeviceFeatures(LightType::emergencyLight);
    const FeatureSet tunableGroup = toDeviceFeatures(LightType::tunableWhiteLight);
    struct Row
    {
        SwitchFunction function;
        FeatureSet required;
        bool drivesEmergencyGroup;
        bool drivesTunableGroup;
    };
    // The expected answers follow from the required set: touchDim needs dimmable, which the
    // emergency group lacks and the tunable group holds. Inactive and scene require nothing, so
    // they may drive either group.
    const Row rows[] = {
        { SwitchFunction::inactive, {}, true, true },
        { SwitchFunction::switchOnly, { F::onoff }, true, true },
        { SwitchFunction::touchDim, { F::dimmable }, false, true },
        { SwitchFunction::colorTouchDim, { F::wwcw }, false, true },
        { SwitchFunction::scene, {}, true, true },
    };
    for (const Row& row : rows) {
        // Names the function in each failure of this pass, since the checks below carry no label
        // of their own.
        SCOPED_TRACE(toText(row.function));
        EXPECT_EQ(toRequiredFeatures(row.function), row.required);
        // The required features go in as the set argument; the single feature is skipped with
        // nullopt and the plain list is left to its default.
        EXPECT_EQ(emergencyGroup.supports(std::nullopt, toRequiredFeatures(row.function)),
            row.drivesEmergencyGroup);
        EXPECT_EQ(
            tunableGroup.supports(std::nullopt, toRequiredFeatures(row.function)), row.drivesTunableGroup);
    }
}

} // namespace
} // namespace domain
