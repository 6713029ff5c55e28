/*
 * Checks the English wording of single table cells by calling the text methods directly, without
 * making a PDF. Each test runs a table of inputs against the exact text expected, including the
 * dash for a missing setting, singular and plural, and trailing spaces. The objects under test are
 * made anew by the fixture's tables() from one catalogue and one set of blocks.
 */
#include "presentation/acceptance_protocol/acceptance_protocol_configuration_tables.h"

#include <gtest/gtest.h>

namespace {

using domain::AcceptanceProtocolSceneGroupData;
using domain::BrightnessType;
using domain::ColorTemperatureSetting;
using domain::DimSetting;
using domain::MotionControlSetting;

class ConfigurationTextsTest : public ::testing::Test
{
protected:
    // The brightness type decides how a base light level is written, and only the presence test
    // passes one; the other tests use the default.
    ui::AcceptanceProtocolConfigurationTables tables(
        BrightnessType type = BrightnessType::perceivedBrightness) const
    {
        return ui::AcceptanceProtocolConfigurationTables(blocks, *english, type);
    }

    std::unique_ptr<l10n::AppLocalizations> english = l10n::lookupAppLocalizations(QStringLiteral("en"));
    // The function given here returns each name unchanged, so any difference between input and
    // expected text comes from the tables themselves.
    ui::AcceptanceProtocolPdfBlocks blocks { {}, [](const QString& name) { return name; } };
};

TEST_F(ConfigurationTextsTest, CouplerInputNamesShowInputAndTerminal)
{
    // Instances count from 0, inputs from 1 and terminals from 4: instance 2 is input 3 at
    // terminal 6. Extra spaces around the number are accepted and text in front of the product is
    // kept. The rewrite needs both the coupler's product name and an instance, so "Push-button;
    // Instance 2" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        { "LMS Quorvane DALI Key 4; Instance 2", "LMS Quorvane DALI Key 4; Input 3 (Terminal 6)" },
        { "LMS Quorvane DALI Key 4; Instance 0", "LMS Quorvane DALI Key 4; Input 1 (Terminal 4)" },
        { "Hall; LMS Quorvane DALI Key 4; Instance  1 ",
            "Hall; LMS Quorvane DALI Key 4; Input 2 (Terminal 5)" },
        { "LMS Quorvane DALI Key 4", "LMS Quorvane DALI Key 4" },
        { "LMS Quorvane DALI Key 4; left", "LMS Quorvane DALI Key 4; left" },
        { "Push-button; Instance 2", "Push-button; Instance 2" },
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(ui::AcceptanceProtocolConfigurationTables::rowName(*english, QString::fromUtf8(name)),
            QString::fromUtf8(shown))
            << name;
}

TEST_F(ConfigurationTextsTest, ACouplerWithoutANameOfItsOwnIsNamedByItsProduct)
{
    struct Case
    {
        const char* name;
        const char* productDescription;
        const char* shown;
    };
    // The coupler's own name comes first, then the product description, then a fixed text when
    // both are empty. The description is shortened in one case only: "OMBRIX LMS Quorvane DALI Key
    // 4" loses its first two words, while the push-button coupler keeps its full text.
    const Case cases[] = {
        { "Hall left", "Ombrix Push-button coupler 1", "Hall left" },
        { "", "Ombrix Push-button coupler 1", "Ombrix Push-button coupler 1" },
        { "", "OMBRIX LMS Quorvane DALI Key 4", "Quorvane DALI Key 4" },
        { "", "", "Quorvane S input" },
    };
    for (const Case& c : cases) {
        const domain::AcceptanceProtocolSwitchData coupler { QString::fromUtf8(c.name),
            QString::fromUtf8(c.productDescription), {} };
        EXPECT_EQ(tables().couplerName(coupler), QString::fromUtf8(c.shown)) << c.productDescription;
    }
}

TEST_F(ConfigurationTextsTest, PresenceTextFollowsTheSettingAndTheBrightnessUnit)
{
    // The scenario is printed when a row fails, since several rows expect similar texts.
    struct Case
    {
        const char* scenario;
        AcceptanceProtocolSceneGroupData group;
        BrightnessType type;
        const char* text;
    };
    // The argument order is delay, level, follow-up. The delay is in seconds, while the follow-up
    // time is shown as minutes without conversion.
    const auto group = [](MotionControlSetting setting, std::optional<int> delay, std::optional<int> level,
                           std::optional<int> followUp) {
        AcceptanceProtocolSceneGroupData data;
        data.motionControlSetting = setting;
        data.shutOffDelay = delay;
        data.baseLightLevel = level;
        data.followUpTime = followUp;
        return data;
    };
    // Delays are cut down to whole minutes: 300 s gives 5, and 90 s gives 1 and therefore the
    // singular. A missing delay leaves the space after the setting, and none gives a dash whatever
    // else is set. Base light has a percent sign for perceived brightness but not for DALI levels.
    // The follow-up time appears only together with base light, so the last row is just "Off".
    const Case cases[] = {
        { "none", group(MotionControlSetting::none, 300, 50, 5), BrightnessType::perceivedBrightness, "-" },
        { "full without delay", group(MotionControlSetting::full, std::nullopt, std::nullopt, std::nullopt),
            BrightnessType::perceivedBrightness, "Fully automatic " },
        { "full, 300 s", group(MotionControlSetting::full, 300, std::nullopt, std::nullopt),
            BrightnessType::perceivedBrightness, "Fully automatic (5 minutes)" },
        { "semi, 60 s: singular", group(MotionControlSetting::semi, 60, std::nullopt, std::nullopt),
            BrightnessType::perceivedBrightness, "Semi-automatic (1 Minute)" },
        { "base light and follow-up", group(MotionControlSetting::full, 90, 30, 10),
            BrightnessType::perceivedBrightness,
            "Fully automatic (1 Minute)\nBackground light (30%)\nDelay time (min.) (10 min.)" },
        { "base light as a DALI level", group(MotionControlSetting::off, std::nullopt, 120, std::nullopt),
            BrightnessType::dali, "Off\nBackground light (120)" },
        { "follow-up without base light", group(MotionControlSetting::off, std::nullopt, std::nullopt, 10),
            BrightnessType::lightOutput, "Off" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables(c.type).presenceText(c.group), QString::fromUtf8(c.text)) << c.scenario;
}

TEST_F(ConfigurationTextsTest, BrightnessAndColourTexts)
{
    const auto dim = [](DimSetting setting, std::optional<int> value) {
        AcceptanceProtocolSceneGroupData data;
        data.dimSetting = setting;
        data.dimValue = value;
        return data;
    };
    // A value in brackets belongs to daylight harvesting, a bare one to a fixed setting. Without
    // its value the automatic text keeps its trailing space, while a fixed setting falls back to
    // the dash. For none the value 100 is ignored.
    const std::pair<AcceptanceProtocolSceneGroupData, const char*> dims[] = {
        { dim(DimSetting::automatic, 80), "Daylight harvesting (80)" },
        { dim(DimSetting::automatic, std::nullopt), "Daylight harvesting " },
        { dim(DimSetting::fixedValue, 254), "254" },
        { dim(DimSetting::fixedValue, std::nullopt), "-" },
        { dim(DimSetting::off, std::nullopt), "Off" },
        { dim(DimSetting::none, 100), "-" },
    };
    for (const auto& [group, text] : dims)
        EXPECT_EQ(tables().dimText(group), QString::fromUtf8(text)) << text;

    // One object is changed step by step. Before a setting is chosen the text is a dash.
    AcceptanceProtocolSceneGroupData colour;
    EXPECT_EQ(tables().colourText(colour), QStringLiteral("-"));
    colour.colorTemperatureSetting = ColorTemperatureSetting::curve;
    colour.sequencerName = QStringLiteral("Daylight");
    EXPECT_EQ(tables().colourText(colour), QStringLiteral("Curve: Daylight"));
    // The sequencer name from the step before is still set, so this also shows that the setting
    // alone decides which of the two is written.
    colour.colorTemperatureSetting = ColorTemperatureSetting::value;
    colour.colorTemperature = 3000;
    EXPECT_EQ(tables().colourText(colour), QStringLiteral("Value: 3000K"));
}

TEST_F(ConfigurationTextsTest, AssignmentTextNamesTheFunctionAndWhatItDrives)
{
    using domain::SwitchFunction;
    // The input is called "in" in every row and appears in none of the expected texts.
    const auto assignment = [](SwitchFunction function, QList<QString> groups, QList<QString> scenes) {
        return domain::AcceptanceProtocolSwitchAssignmentData { QStringLiteral("in"), function, groups,
            scenes };
    };
    // An inactive input hides its groups. The title of a scene assignment follows the number of
    // scenes, "Scene" for one and "Scenes" for two. Names are joined in the order given.
    const std::pair<domain::AcceptanceProtocolSwitchAssignmentData, const char*> cases[] = {
        { assignment(SwitchFunction::inactive, { "Office" }, {}), "Inactive" },
        { assignment(SwitchFunction::switchOnly, { "Office", "g9" }, {}), "Switch: Office, g9" },
        { assignment(SwitchFunction::touchDim, { "Office" }, {}), "Switch and dim: Office" },
        { assignment(SwitchFunction::colorTouchDim, { "Meeting room" }, {}),
            "Colour temperature: Meeting room" },
        { assignment(SwitchFunction::scene, {}, { "Morning" }), "Scene: Morning" },
        { assignment(SwitchFunction::scene, {}, { "Morning", "Evening" }), "Scenes: Morning, Evening" },
    };
    for (const auto& [data, text] : cases)
        EXPECT_EQ(tables().assignmentText(data), QString::fromUtf8(text)) << text;
}

} // namespace
