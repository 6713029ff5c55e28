/*
 * Tests how a scene's configuration is derived from the chosen groups and the stored scene, and
 * how edits to it are tracked. Small helpers build groups, scenes and presence settings, so that
 * each table row states only what matters to it. The model tests compare values, changed parts and
 * the number of callback calls. The later tests run the cubit's capability checks on such a model,
 * and read the hint settings back through a second registry over the same file.
 */
#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "init/environment_config.h"
#include "support/initialized_registry.h"
#include "support/light_management/state_log.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using app::SceneConfiguration;
using domain::Brightness;
using domain::DeviceFeature;
using domain::Group;
using domain::LightFunction;
using domain::LightScene;
using Groups = SceneConfiguration::Groups;

// A group with all of these can take each part tested here; cases leave single features out to
// show what is then missing.
constexpr std::initializer_list<DeviceFeature> everything { DeviceFeature::onoff, DeviceFeature::dimmable,
    DeviceFeature::wwcw, DeviceFeature::lightSensing, DeviceFeature::motionSensing };

// The id doubles as the name, and fields not listed keep their defaults.
Group group(const char* id, std::initializer_list<DeviceFeature> features)
{
    return Group(Group::Fields { .id = QString::fromLatin1(id),
        .name = domain::GroupName::withoutValidation(QString::fromLatin1(id)),
        .supportedFeatures = domain::FeatureSet(features) });
}

// Maps group ids to their stored functions. A group given as {} is present without any function,
// while scene({}) has no group at all.
LightScene scene(std::initializer_list<std::pair<const char*, LightScene::Functions>> scenarios)
{
    LightScene::Scenarios map;
    for (const auto& [groupId, functions] : scenarios)
        map.insert(QString::fromLatin1(groupId), functions);
    return LightScene(QStringLiteral("lux"), QStringLiteral("sc1"),
        domain::Name::withoutValidation(QStringLiteral("Lux")), map);
}

// The delay is in seconds, as the minutes test shows, while the follow-up time of 20 reads back as
// 20 minutes.
domain::PresenceDetection presence(int shutOffDelay)
{
    return domain::PresenceDetection { .active = true,
        .shutOffDelay = shutOffDelay,
        .motionControlAutomaticMode = domain::AutomaticMode::half,
        .baseLight = { .onState = { true },
            .brightness = Brightness::fromDali(150),
            .followUpOnState = { true },
            .followUpTime = { 20 } } };
}

// "brightness presence colour" for the parts a model marks changed.
QString changedParts(const SceneConfiguration& model)
{
    // The order is fixed and unchanged parts are left out, so a model without changes gives an
    // empty string.
    QStringList parts;
    if (model.brightnessConfigurationChanged())
        parts.append(QStringLiteral("brightness"));
    if (model.presenceConfigurationChanged())
        parts.append(QStringLiteral("presence"));
    if (model.colorConfigurationChanged())
        parts.append(QStringLiteral("colour"));
    return parts.join(u' ');
}

TEST(SceneConfiguration, AShutOffDelayReadsInWholeMinutes)
{
    // Minutes are rounded down: 90 seconds read as 1 and 59 as 0, which looks the same as no
    // delay.
    const struct
    {
        int seconds;
        int minutes;
    } cases[] = { { 90, 1 }, { 0, 0 }, { 59, 0 }, { 600, 10 } };
    for (const auto& row : cases) {
        const SceneConfiguration model(
            Groups { group("g1", everything) }, nullptr, scene({ { "g1", { presence(row.seconds) } } }));
        EXPECT_EQ(model.motionControlShutOffDelayInMinutes(), row.minutes) << row.seconds;
        // These hold for each delay in the table: a delay of 0 does not turn motion control off.
        EXPECT_TRUE(model.motionControlActive());
        EXPECT_EQ(model.motionControlAutomaticMode(), domain::AutomaticMode::half);
        EXPECT_TRUE(model.baseLightActive());
        EXPECT_EQ(model.baseLightLevel(), Brightness::fromDali(150));
        EXPECT_TRUE(model.baseLightTimeDurationMode());
        EXPECT_EQ(model.baseLightFollowUpTimeMinutes(), 20);
    }
}

// The brightness comes from the first group that can take automatic brightness, before the first dimmable
// one; without either, from the first chosen group.
TEST(SceneConfiguration, BrightnessIsReadFromTheMostCapableGroup)
{
    // Each group stores different values, so the result tells which one was read: level 120 means
    // "dim", level 200 means "auto".
    const LightScene stored = scene({ { "dim",
                                          { domain::OnOffFunction { false },
                                              domain::FixedBrightness { Brightness::fromDali(120) } } },
        { "auto",
            { domain::OnOffFunction { true },
                domain::AutomaticBrightness {
                    .nominalValue = 400, .brightness = Brightness::fromDali(200), .shutOffDelay = 300 } } },
        { "switch", { domain::OnOffFunction { true } } } });

    // "dim" is chosen first but has no light sensing, so "auto" is read. That is why the scene
    // counts as on although "dim" is stored as off.
    const SceneConfiguration automatic(
        Groups { group("dim", { DeviceFeature::onoff, DeviceFeature::dimmable }), group("auto", everything) },
        nullptr, stored);
    EXPECT_TRUE(automatic.isOn());
    EXPECT_TRUE(automatic.enableAutomaticBrightness());
    EXPECT_EQ(automatic.automaticBrightnessNominalValue(), 400);
    EXPECT_EQ(automatic.automaticBrightness(), Brightness::fromDali(200));
    // "auto" stores no fixed level. The model then gives 85, a value found in neither group, and
    // does not borrow the 120 of "dim".
    EXPECT_EQ(automatic.brightness(), Brightness::fromDali(85));
    EXPECT_TRUE(automatic.supportsAutomaticBrightness());

    // No group here can take automatic brightness, so the first dimmable one decides: off and
    // level 120 from "dim", although "switch" comes first and is on.
    const SceneConfiguration dimmable(Groups { group("switch", { DeviceFeature::onoff }),
                                          group("dim", { DeviceFeature::onoff, DeviceFeature::dimmable }) },
        nullptr, stored);
    EXPECT_FALSE(dimmable.isOn());
    EXPECT_FALSE(dimmable.enableAutomaticBrightness());
    EXPECT_EQ(dimmable.brightness(), Brightness::fromDali(120));
    EXPECT_TRUE(dimmable.isDimmable());
    // True together with isDimmable(): "dim" makes the choice dimmable, while "switch" is a chosen
    // group that cannot be dimmed.
    EXPECT_TRUE(dimmable.lacksDimmableLights());

    // Neither kind of capable group is chosen, so the on state comes from the first group.
    const SceneConfiguration switched(Groups { group("switch", { DeviceFeature::onoff }) }, nullptr, stored);
    EXPECT_TRUE(switched.isOn());
    EXPECT_FALSE(switched.isDimmable());
}

// Chosen groups configured differently start as changed in the parts where they differ, so that a save
// makes them equal; a difference a group cannot take does not count.
TEST(SceneConfiguration, PartsInWhichTheChosenGroupsDifferStartChanged)
{
    const auto on = [](bool value) { return LightFunction(domain::OnOffFunction { value }); };
    const auto level
        = [](int value) { return LightFunction(domain::FixedBrightness { Brightness::fromDali(value) }); };
    const LightFunction warm = domain::FixedColorTemperature { 2700, 0, 0 };
    // A function missing in one group counts as a difference if that group could take it, as in
    // "no colour yet" and "presence only in one". In the last row "b" can only switch, so its
    // missing level changes nothing.
    const struct
    {
        const char* name;
        Groups groups;
        LightScene scene;
        const char* changed;
    } cases[] = {
        { "configured alike", Groups { group("a", everything), group("b", everything) },
            scene({ { "a", { on(true), level(200), warm } }, { "b", { on(true), level(200), warm } } }), "" },
        { "other level", Groups { group("a", everything), group("b", everything) },
            scene({ { "a", { on(true), level(200) } }, { "b", { on(true), level(150) } } }), "brightness" },
        { "no colour yet", Groups { group("a", everything), group("b", everything) },
            scene({ { "a", { warm } }, { "b", {} } }), "colour" },
        { "presence only in one", Groups { group("a", everything), group("b", everything) },
            scene({ { "a", { presence(60) } }, { "b", {} } }), "presence" },
        { "a level the other cannot take",
            Groups { group("a", everything), group("b", { DeviceFeature::onoff }) },
            scene({ { "a", { on(true), level(200) } }, { "b", { on(true) } } }), "" },
    };
    for (const auto& row : cases) {
        int calls = 0;
        const SceneConfiguration model(
            row.groups, [&calls] { ++calls; }, row.scene);
        EXPECT_EQ(changedParts(model), QString::fromLatin1(row.changed)) << row.name;
        // Parts that start as changed are marked silently; the callback is not called while the
        // model is being built.
        EXPECT_EQ(calls, 0) << row.name;
    }
}

TEST(SceneConfiguration, EachSetterMarksItsPartAndTellsTheScreen)
{
    // Each row names one setter and the single part it should mark. Setters that share a part are
    // listed separately, so one that fails to mark is found by itself.
    const struct
    {
        const char* part;
        std::function<void(SceneConfiguration&)> set;
    } cases[] = {
        { "brightness", [](SceneConfiguration& model) { model.setIsOn(true); } },
        { "brightness", [](SceneConfiguration& model) { model.setBrightness(Brightness::fromDali(100)); } },
        { "brightness", [](SceneConfiguration& model) { model.setEnableAutomaticBrightness(true); } },
        { "brightness",
            [](SceneConfiguration& model) { model.setAutomaticBrightness(Brightness::fromDali(90)); } },
        { "presence", [](SceneConfiguration& model) { model.setMotionControlActive(true); } },
        { "presence",
            [](SceneConfiguration& model) {
                model.setMotionControlAutomaticMode(domain::AutomaticMode::half);
            } },
        { "presence", [](SceneConfiguration& model) { model.setMotionControlShutOffDelayInMinutes(3); } },
        { "presence", [](SceneConfiguration& model) { model.setBaseLightActive(true); } },
        { "presence", [](SceneConfiguration& model) { model.setBaseLightLevel(Brightness::fromDali(100)); } },
        { "presence", [](SceneConfiguration& model) { model.setBaseLightTimeDurationMode(true); } },
        { "presence", [](SceneConfiguration& model) { model.setBaseLightFollowUpTimeMinutes(2); } },
        { "colour", [](SceneConfiguration& model) { model.setColorTemperatureValue(3000); } },
        { "colour", [](SceneConfiguration& model) { model.setUseHclCurve(true); } },
    };
    for (const auto& row : cases) {
        int calls = 0;
        // A single group cannot differ from another, so the model starts with nothing changed and
        // any mark comes from the setter.
        SceneConfiguration model(
            Groups { group("a", everything) }, [&calls] { ++calls; }, scene({ { "a", {} } }));
        row.set(model);
        // Compares the full text, so a setter that also marks a second part fails.
        EXPECT_EQ(changedParts(model), QString::fromLatin1(row.part));
        EXPECT_EQ(calls, 1);
        // Saving clears the marks without calling back, so the count stays at 1 from the setter.
        model.configurationSaved();
        EXPECT_EQ(changedParts(model), QString());
        EXPECT_EQ(calls, 1);
    }
}

// What each tab learns when it is built, for groups lacking one capability each.
TEST(SceneConfigurationCubit, ChecksNameThePartsTheGroupsCannotTake)
{
    // The features belong to the second group only; the first can take everything, so one lacking
    // group is enough for a warning. Without dimming and light sensing both flags are true; with
    // dimming but no light sensing only noInputs is.
    const struct
    {
        std::initializer_list<DeviceFeature> features;
        const char* states;
    } cases[] = {
        { everything, "" },
        { { DeviceFeature::onoff, DeviceFeature::wwcw, DeviceFeature::motionSensing },
            "SceneConfigurationState.automaticLightControlNotPossible(noDimmableLights: true, noInputs: "
            "true)" },
        { { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::wwcw,
              DeviceFeature::motionSensing },
            "SceneConfigurationState.automaticLightControlNotPossible(noDimmableLights: false, noInputs: "
            "true)" },
        { { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::lightSensing,
              DeviceFeature::motionSensing },
            "SceneConfigurationState.colorTempNotPossible()" },
        { { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::lightSensing, DeviceFeature::wwcw },
            "SceneConfigurationState.presenceDetectionNotPossible()" },
    };
    for (const auto& row : cases) {
        // The checks get by without the first two dependencies, which are null here; they work
        // from the configuration set next.
        app::SceneConfigurationCubit cubit(nullptr, nullptr, std::make_shared<foundation::EventBus>());
        // Must be set before the checks run. The scene is empty, so the results depend on the
        // groups' features and not on stored values.
        cubit.setSceneConfiguration(std::make_shared<SceneConfiguration>(
            Groups { group("a", everything), group("b", row.features) }, nullptr, scene({})));
        QStringList states;
        for (const auto& check : { &app::SceneConfigurationCubit::checkIfAutomaticBrightnessIsPossible,
                 &app::SceneConfigurationCubit::checkIfColorTempIsPossible,
                 &app::SceneConfigurationCubit::checkIfPresenceDetectionIsPossible }) {
            (cubit.*check)();
            // Initial means that nothing was reported. A check that finds no problem may leave an
            // earlier warning in place, so a text already noted is not added twice.
            if (!cubit.state().is<app::SceneConfigurationState::Initial>()
                && !states.contains(cubit.state().toString()))
                states.append(cubit.state().toString());
        }
        EXPECT_EQ(states.join(u'|'), QString::fromLatin1(row.states));
    }
}

// Works on the registry of the base fixture and can fill a second one from the same prefs.ini,
// which shows what was really written to the file.
class ScenePreferencesTest : public test::InitializedRegistry
{
protected:
    // The registry of the application's next start, over the same settings file.
    std::unique_ptr<foundation::ServiceLocator> nextStart()
    {
        auto next = std::make_unique<foundation::ServiceLocator>();
        const auto filled = test::runTask(init::initGetIt(
            *next, init::RegisterSharedPreferencesModule(dir.filePath(QStringLiteral("prefs.ini")))));
        // A non-fatal check, since gtest's fatal ones cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(filled.finished && !filled.threw());
        return next;
    }

    static QString flags(const app::ScenePreferences& preferences)
    {
        // Each bool is printed as 1 or 0, in the order brightness, automatic light control,
        // presence, colour temperature.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(preferences.shouldShowBrightnessMissingDimmableLightsHint())
            .arg(preferences.shouldShowAutomaticLightControlMissingInputHint())
            .arg(preferences.shouldShowPresenceDetectionMissingInputHint())
            .arg(preferences.shouldShowColorTemperatureMissingLightsHint());
    }
};

// A hint the user closed for good stays closed after a restart; the others still show.
TEST_F(ScenePreferencesTest, ClearedHintsStayClearedAcrossRestarts)
{
    const auto preferences = registry.get<app::ScenePreferences>();
    // With nothing stored yet all four hints show, so each 0 further down comes from a setter
    // call.
    EXPECT_EQ(flags(*preferences), QStringLiteral("1 1 1 1"));

    // The setter takes no value: calling it turns the hint off.
    test::runTask(preferences->setShouldShowAutomaticLightControlMissingInputHint());
    // Fetched from the registry again on purpose of the check below: the pointer obtained earlier
    // must see this change as well.
    test::runTask(registry.get<app::ScenePreferences>()->setShouldShowColorTemperatureMissingLightsHint());

    // The second and fourth flags are cleared, and their neighbours stay at 1, so no setter
    // touches another hint.
    EXPECT_EQ(flags(*preferences), QStringLiteral("1 0 1 0"));
    // The temporary registry lives until the end of this statement, so it is still there while the
    // flags are read.
    EXPECT_EQ(flags(*nextStart()->get<app::ScenePreferences>()), QStringLiteral("1 0 1 0"));
}

} // namespace
