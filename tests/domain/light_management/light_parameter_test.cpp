/*
 * Pins down how a DALI level from 85 to 254 reads in the two percent scales, and how a light
 * parameter combines brightness, colour temperature and on state. The scale is static state of
 * Brightness, so the tests that switch it share a fixture that puts it back. Expected percentages
 * are worked out here from the two formulas and checked again against fixed rows, so a slip in a
 * formula would show up against the rows.
 */
#include "domain/light_management/light_parameter/base_light.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_parameter/light_parameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace domain {
namespace {

// Restores the application-wide scale after each test.
class BrightnessTest : public ::testing::Test
{
protected:
    // The scale outlives a single test, and GoogleTest runs TearDown even after a failed
    // assertion, so a test that stops in the lightOutput scale can't change what value() gives in
    // the next one.
    void TearDown() override { Brightness::setType(BrightnessType::perceivedBrightness); }
};

// Perceived brightness in integer arithmetic: round(1 + i * 99 / 169) with halves rounded up.
int expectedPerceived(int level)
{
    // Level 85 gives i = 0 and 1 %, level 254 gives i = 169 and 100 %. Numerator and divisor are
    // doubled so that adding 169 is adding one half: level 86 gives (2 * 268 + 169) / 338 = 705 /
    // 338 = 2. This holds for levels from 85 up, where the division rounds down.
    const int i = level - 85;
    return (2 * (169 + i * 99) + 169) / (2 * 169);
}

// The DALI curve written relative to full output: 100 % * 10^((level - 254) * 3 / 253).
int expectedLightOutput(int level)
{
    // Level 170 gives an exponent of -84 * 3 / 253 = -0.996, so about 10.09 %, which rounds to 10.
    return int(std::lround(100.0 * std::pow(10.0, (level - 254) * 3.0 / 253.0)));
}

TEST_F(BrightnessTest, EveryLevelOfBothPercentScalesFollowsItsRule)
{
    // Zero lies below the lowest percentage, 1, so the first comparison with a previous value
    // holds.
    int previousPerceived = 0;
    int previousOutput = 0;
    for (int level = 85; level <= 254; ++level) {
        SCOPED_TRACE(level);
        const Brightness brightness = Brightness::fromDali(level);
        EXPECT_EQ(brightness.asPerceivedBrightnessPercent(), expectedPerceived(level));
        EXPECT_EQ(brightness.asLightOutputPercent(), expectedLightOutput(level));
        // Equal neighbours are allowed because 170 levels share 100 percentages: levels 85 and 86
        // both give 1 % light output.
        EXPECT_GE(brightness.asPerceivedBrightnessPercent(), previousPerceived);
        EXPECT_GE(brightness.asLightOutputPercent(), previousOutput);
        previousPerceived = brightness.asPerceivedBrightnessPercent();
        previousOutput = brightness.asLightOutputPercent();
    }
    // After the loop these hold the values of level 254, so both scales must end at exactly 100.
    EXPECT_EQ(previousPerceived, 100);
    EXPECT_EQ(previousOutput, 100);
}

TEST_F(BrightnessTest, TellingRowsAndTheValueInEachScale)
{
    struct Row
    {
        int level;
        int perceived;
        int lightOutput;
    };
    // The scales agree at both ends and drift apart between them: level 128 is 26 % perceived but
    // 3 % light output.
    const Row rows[] = { { 85, 1, 1 }, { 86, 2, 1 }, { 128, 26, 3 }, { 170, 51, 10 }, { 200, 68, 23 },
        { 229, 85, 51 }, { 253, 99, 97 }, { 254, 100, 100 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        const Brightness brightness = Brightness::fromDali(row.level);
        EXPECT_EQ(brightness.asPerceivedBrightnessPercent(), row.perceived);
        EXPECT_EQ(brightness.asLightOutputPercent(), row.lightOutput);
        // The brightness was built before this switch, so value() has to look up the scale when it
        // is called, not when the object is made.
        Brightness::setType(BrightnessType::dali);
        EXPECT_EQ(brightness.value(), row.level);
        Brightness::setType(BrightnessType::perceivedBrightness);
        EXPECT_EQ(brightness.value(), row.perceived);
        Brightness::setType(BrightnessType::lightOutput);
        EXPECT_EQ(brightness.value(), row.lightOutput);
    }
}

TEST_F(BrightnessTest, ConstructorsKeepTheLevelWithinTheDaliRange)
{
    struct Row
    {
        int level;
        int expected;
    };
    // Levels outside 85 to 254 are moved to the nearer end: 84 becomes 85 and 255 becomes 254.
    const Row rows[] = { { -1, 85 }, { 0, 85 }, { 84, 85 }, { 85, 85 }, { 200, 200 }, { 254, 254 },
        { 255, 254 }, { 100000, 254 } };
    for (const Row& row : rows)
        EXPECT_EQ(Brightness::fromDali(row.level).daliValue(), row.expected) << row.level;

    // An on state carries no level, so on stands for the top of the range and off for the bottom.
    EXPECT_EQ(Brightness::fromOnState(OnState { true }).daliValue(), 254);
    EXPECT_EQ(Brightness::fromOnState(OnState { false }).daliValue(), 85);
    EXPECT_EQ(Brightness::fromDali(170).toString(), QStringLiteral("Brightness(daliValue: 170)"));
}

TEST_F(BrightnessTest, UnitFollowsTheScale)
{
    struct Row
    {
        BrightnessType type;
        const char* slider;
        const char* elsewhere;
    };
    const Row rows[] = { { BrightnessType::dali, "DALI", "" },
        { BrightnessType::perceivedBrightness, "%", "%" }, { BrightnessType::lightOutput, "%", "%" } };
    for (const Row& row : rows) {
        Brightness::setType(row.type);
        const Brightness brightness = Brightness::fromDali(100);
        // The argument asks for the unit as shown at a slider; the percent scales give the same
        // unit with and without it.
        EXPECT_EQ(brightness.unit(true), QString::fromUtf8(row.slider)) << toText(row.type);
        EXPECT_EQ(brightness.unit(), QString::fromUtf8(row.elsewhere)) << toText(row.type);
    }
}

TEST_F(BrightnessTest, StartsInThePerceivedScale)
{
    EXPECT_EQ(Brightness::type(), BrightnessType::perceivedBrightness);
    // Full output tells the scales apart here: it reads 100 in percent but would read 254 in the
    // dali scale.
    EXPECT_EQ(Brightness::fromDali(254).value(), 100);
}

// A set brightness comes first, then the on state, and with neither the result is the lowest
// level, 85. The last row has level 120 and an on state that alone would give 254, and 120 wins.
TEST(LightParameterTest, CombinedBrightness)
{
    struct Row
    {
        const char* label;
        LightParameter parameter;
        int expected;
    };
    const Row rows[] = {
        { "nothing set", LightParameter::empty(), 85 },
        { "on", LightParameter(std::nullopt, std::nullopt, OnState { true }), 254 },
        { "off", LightParameter(std::nullopt, std::nullopt, OnState { false }), 85 },
        { "brightness wins over the on state",
            LightParameter(Brightness::fromDali(120), std::nullopt, OnState { true }), 120 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.parameter.combinedBrightness().daliValue(), row.expected) << row.label;
}

// In copyWith an absent argument means "keep", so it can't clear a member; that is what the three
// delete methods are for.
TEST(LightParameterTest, CopiesReplaceOrRemoveOneMember)
{
    const ColorTemperature warm { 3000, 6500, 2700 };
    const LightParameter full(Brightness::fromDali(200), warm, OnState { true });

    EXPECT_EQ(full.copyWith(), full);
    EXPECT_EQ(full.copyWith(Brightness::fromDali(90)).brightness(), Brightness::fromDali(90));
    EXPECT_EQ(full.copyWith(std::nullopt, std::nullopt, OnState { false }),
        LightParameter(Brightness::fromDali(200), warm, OnState { false }));
    EXPECT_EQ(LightParameter::empty().copyWith(std::nullopt, warm).colorTemperature(), warm);

    EXPECT_EQ(full.deleteBrightness(), LightParameter(std::nullopt, warm, OnState { true }));
    EXPECT_EQ(full.deleteColorTemperature(),
        LightParameter(Brightness::fromDali(200), std::nullopt, OnState { true }));
    EXPECT_EQ(full.deleteOnState(), LightParameter(Brightness::fromDali(200), warm, std::nullopt));
    const LightParameter withoutOnState(Brightness::fromDali(200), warm, std::nullopt);
    // Deleting a member that is already absent leaves an equal value.
    EXPECT_EQ(withoutOnState.deleteOnState(), withoutOnState);

    EXPECT_NE(full, full.deleteOnState());
    // Unequal values may share a hash in general; this pins that the on state feeds into it for
    // these two.
    EXPECT_NE(qHash(full), qHash(full.deleteOnState()));
}

// The three numbers are the value, the upper bound and the lower bound. Changing one bound alone
// makes two colour temperatures unequal, while copyWith(5000) replaces the value and keeps both
// bounds.
TEST(LightParameterTest, ColorTemperatureComparesValueAndBounds)
{
    const ColorTemperature wide { 4000, 6500, 2700 };
    EXPECT_NE(wide, (ColorTemperature { 4000, 5000, 2700 }));
    EXPECT_NE(wide, (ColorTemperature { 4000, 6500, 3000 }));
    EXPECT_EQ(wide.copyWith(5000), (ColorTemperature { 5000, 6500, 2700 }));
}

TEST(LightParameterTest, DefaultBackgroundLight)
{
    const BaseLight light;
    EXPECT_EQ(light.onState, OnState { false });
    EXPECT_EQ(light.brightness.daliValue(), 85);
    EXPECT_EQ(light.followUpOnState, OnState { false });
    EXPECT_EQ(light.followUpTime.minutes, 10);
    EXPECT_EQ(FollowUpTime::minimum, 1);
    EXPECT_EQ(FollowUpTime::maximum, 3600);
    // One minute of difference in the nested follow-up time is enough to make two base lights
    // unequal.
    BaseLight other = light;
    other.followUpTime = FollowUpTime { 11 };
    EXPECT_NE(light, other);
}

} // namespace
} // namespace domain
