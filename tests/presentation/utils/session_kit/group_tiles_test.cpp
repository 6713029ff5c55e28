/*
 * Checks what the group tile and the assign tile show and how they answer input. Tiles are built
 * from a group, or from a group plus a light scene, and are then read back through child widgets
 * found by object name. Taps and long presses reach callbacks that write into fixture members,
 * which the tests compare with the rows of a table. The assign tile tests follow its border colour
 * through a timed flash and count how often that flash completes. The brightness unit is set
 * through a static call, so a test that depends on it sets it before building the tile.
 */
#include "session_kit_fixture.h"

#include "domain/light_management/light_function/automatic_brightness.h"
#include "domain/light_management/light_function/fixed_brightness.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/tiles/assign_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_assign_tile.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <optional>

namespace test::light_management {
namespace {

using domain::BrightnessType;
using ui::OmGroupTile;
using ui::OmGroupTileLoadingState;

// The callbacks given to the tiles capture this and record into the members below, so a tile must
// not deliver input after its fixture is gone.
class GroupTiles : public SessionKitFixture
{
protected:
    // The tile is registered through add() and returned for inspection. Its tap callback counts
    // into taps, while its switch callback stores the requested value in switches.
    OmGroupTile* groupTile(
        const domain::Group& group, OmGroupTileLoadingState state = OmGroupTileLoadingState::loaded)
    {
        return add(new OmGroupTile(
            group, false, state, [this] { ++taps; }, [this](bool on) { switches << on; }));
    }

    static QString text(OmGroupTile* tile, const char* key)
    {
        auto* label = tile->findChild<ui::OmLabel*>(QString::fromLatin1(key));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // The function icons shown, in their order.
    static QStringList functionIcons(OmGroupTile* tile)
    {
        QStringList names;
        // The container is dereferenced without a check, so a tile has to create it even when it
        // shows no icon. The object name of an icon carries both function and state, as in
        // "automaticLightControl_active".
        for (auto* icon : tile->findChild<QWidget*>(QStringLiteral("OmGroupTile_Functions"))
                              ->findChildren<ui::OmAppIcon*>())
            names << icon->objectName();
        return names;
    }

    int taps = 0;
    int longPresses = 0;
    // Keeps the requested values and not just a count, so a test can also tell in which direction
    // the switch was moved.
    QList<bool> switches;
};

// Only the on state is handed to the inner copyWith; the two slots before it get std::nullopt. The
// group passed in stays as it is, so one fixture group can serve several rows.
domain::Group withOnState(const domain::Group& group, bool on)
{
    return group.copyWith({ .newLightParameter
        = group.lightParameter().copyWith(std::nullopt, std::nullopt, domain::OnState { on }) });
}

// Leaves the first slot empty and sets just the colour temperature. The row that applies this to
// g1 still expects 54%, so the brightness has to survive the copy.
domain::Group withTemperature(const domain::Group& group, int kelvin)
{
    return group.copyWith({ .newLightParameter
        = group.lightParameter().copyWith(std::nullopt, domain::ColorTemperature { kelvin, 6500, 2700 }) });
}

struct LiveRow
{
    const char* name;
    const char* id;
    BrightnessType type;
    // Turns the fixture's group into the variant under test, which lets rows share a group id and
    // differ only in one property.
    std::function<domain::Group(const domain::Group&)> shape;
    const char* brightness;
    const char* temperature;
};

TEST_F(GroupTiles, ShowBrightnessAndColourTemperatureOfTheGroupAsRead)
{
    const auto same = [](const domain::Group& group) { return group; };
    const auto off = [](const domain::Group& group) { return withOnState(group, false); };
    // The g1 rows show one stored brightness in two units: 54% as perceived brightness and 175 as
    // a DALI level. Switching the group off must give zero in the same unit, "0%" or "0". The
    // temperature label has to be absent both when g1 merely stores 3500 K and when the tunable
    // white g2 reports 0 K.
    const QList<LiveRow> rows {
        { "on in percent", "g1", BrightnessType::perceivedBrightness, same, "54%", "<none>" },
        { "off in percent", "g1", BrightnessType::perceivedBrightness, off, "0%", "<none>" },
        { "on in DALI levels", "g1", BrightnessType::dali, same, "175", "<none>" },
        { "off in DALI levels", "g1", BrightnessType::dali, off, "0", "<none>" },
        { "temperature stored without wwcw", "g1", BrightnessType::perceivedBrightness,
            [](const domain::Group& group) { return withTemperature(group, 3500); }, "54%", "<none>" },
        // The controller's 4010 K are read in steps of 50 K.
        { "tunable white", "g2", BrightnessType::perceivedBrightness, same, "39%", "4000K" },
        { "tunable white at 0 K", "g2", BrightnessType::perceivedBrightness,
            [](const domain::Group& group) { return withTemperature(group, 0); }, "39%", "<none>" },
        { "on/off group without brightness", "g3", BrightnessType::perceivedBrightness,
            [](const domain::Group& group) { return withOnState(group, true); }, "0%", "<none>" },
    };
    for (const LiveRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The unit is global to all brightness values, so every row sets it again; otherwise a
        // percent row would inherit the DALI unit from the row before it.
        domain::Brightness::setType(row.type);
        OmGroupTile* tile = groupTile(row.shape(group(row.id)));
        EXPECT_EQ(text(tile, "BrightnessText"), QString::fromLatin1(row.brightness));
        EXPECT_EQ(text(tile, "OmGroupTile_ColorTemperatureText"), QString::fromLatin1(row.temperature));
        delete tile;
    }
}

TEST_F(GroupTiles, ShowTheAutomaticFunctionsTheGroupCanRun)
{
    const domain::Group office = group("g1");
    const domain::Group meeting = group("g2");
    using State = domain::LightFunctionState;
    using Type = domain::LightFunctionType;
    // Both functions are configured, but the replaced feature set has light sensing and no motion
    // sensing. Of the two, only the light control icon may therefore remain.
    const domain::Group configuredWithoutMotion = office.copyWith({ .newLightFunctionStates
        = domain::Group::LightFunctionStates { { Type::motionSensorControl, State::configured },
            { Type::automaticLightControl, State::configured } },
        .newSupportedFeatures
        = domain::FeatureSet { domain::DeviceFeature::dimmable, domain::DeviceFeature::lightSensing } });
    const domain::Group unavailable = office.copyWith({ .newLightFunctionStates
        = domain::Group::LightFunctionStates { { Type::automaticLightControl, State::unavailable } } });
    // A running function is expected with the suffix "_active" and one that is merely configured
    // with "_inactive". An unavailable function gets no icon at all, so that row expects an empty
    // list.
    const struct
    {
        const char* name;
        domain::Group group;
        QStringList icons;
    } rows[] {
        { "office: daylight control running, presence configured", office,
            { QStringLiteral("automaticLightControl_active"),
                QStringLiteral("motionSensorControl_inactive") } },
        { "meeting room: one HCL sequence active", meeting,
            { QStringLiteral("automaticColorControl_active") } },
        { "presence configured without motion sensing", configuredWithoutMotion,
            { QStringLiteral("automaticLightControl_inactive") } },
        { "unavailable function", unavailable, {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OmGroupTile* tile = groupTile(row.group);
        // Comparing whole lists checks the order as well as the content: for the office, light
        // control has to come before motion control.
        EXPECT_EQ(functionIcons(tile), row.icons);
        delete tile;
    }
}

TEST_F(GroupTiles, SceneFormShowsWhatTheSceneSetsForTheGroup)
{
    const domain::LightScene morning = scene("sc1");
    const domain::Group office = group("g1");
    // Gives g1 a fixed brightness of DALI level 175 and an automatic brightness, but no on/off
    // function. The table therefore expects this scene to show as off with "0%", although a
    // brightness is set.
    const domain::LightScene fixedAfterAutomatic = morning.copyWith(
        { .scenarios = domain::LightScene::Scenarios { { QStringLiteral("g1"),
              { domain::FixedBrightness { domain::Brightness::fromDali(175) },
                  domain::AutomaticBrightness { 400, domain::Brightness::fromDali(254), 60 } } } } });
    // A row names its scene by sceneId or carries one built in the test. With DALI units, a scene
    // that has no function for g1 gives a bare "0", while one that only switches g3 on is expected
    // to give "0%".
    const struct
    {
        const char* name;
        const char* sceneId;
        std::optional<domain::LightScene> scene;
        const char* groupId;
        BrightnessType type;
        const char* brightness;
        const char* temperature;
        bool on;
        QStringList icons;
    } rows[] {
        { "no function for the group", "sc3", {}, "g1", BrightnessType::perceivedBrightness, "0%", "<none>",
            false, {} },
        { "no function, DALI levels", "sc3", {}, "g1", BrightnessType::dali, "0", "<none>", false, {} },
        { "only switched on", "sc1", {}, "g3", BrightnessType::dali, "0%", "<none>", true, {} },
        { "fixed brightness and temperature", "sc2", {}, "g2", BrightnessType::perceivedBrightness, "57%",
            "3000K", true, {} },
        { "fixed brightness wins over automatic", nullptr, fixedAfterAutomatic, "g1",
            BrightnessType::perceivedBrightness, "0%", "<none>", false,
            { QStringLiteral("automaticLightControl_active") } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        domain::Brightness::setType(row.type);
        // A scene carried by the row takes precedence, so scene() is not called with the null
        // sceneId of the last row.
        const domain::LightScene shown = row.scene ? *row.scene : scene(row.sceneId);
        // The long press callback comes before the tap callback in this form, the reverse of what
        // the counter names in the fixture might suggest.
        OmGroupTile* tile = add(OmGroupTile::withSceneSettings(
            group(row.groupId), false, QStringLiteral("GroupTileScenes_0"), OmGroupTileLoadingState::loaded,
            [this] { ++longPresses; }, [this] { ++taps; }, shown));
        EXPECT_EQ(tile->objectName(), QStringLiteral("GroupTileScenes_0"));
        EXPECT_EQ(text(tile, "BrightnessText"), QString::fromLatin1(row.brightness));
        EXPECT_EQ(text(tile, "OmGroupTile_ColorTemperatureText"), QString::fromLatin1(row.temperature));
        auto* toggle = tile->findChild<ui::OmToggleSwitch*>(QStringLiteral("OmGroupTile_OnOffSwitch"));
        EXPECT_EQ(toggle->value(), row.on);
        EXPECT_EQ(functionIcons(tile), row.icons);
        tap(toggle->control());
        delete tile;
    }
    EXPECT_TRUE(switches.isEmpty()) << "the scene form's switch is disabled";
    // The fixed brightness of the last row, shown while the scene switches the group on.
    const domain::LightScene onAndFixed
        = fixedAfterAutomatic.addOrUpdateScenario(office, { domain::OnOffFunction { true } });
    domain::Brightness::setType(BrightnessType::perceivedBrightness);
    OmGroupTile* tile = add(OmGroupTile::withSceneSettings(office, false, QStringLiteral("GroupTileScenes_1"),
        OmGroupTileLoadingState::loaded, {}, {}, onAndFixed));
    EXPECT_EQ(text(tile, "BrightnessText"), QStringLiteral("54%"));
}

TEST_F(GroupTiles, OnlyALoadedTileTakesTapsLongPressesAndTheSwitch)
{
    const domain::Group office = group("g1");
    const domain::LightScene morning = scene("sc1");
    // The value in reactions is the expected count for each of the three inputs: tap, switch and
    // long press. A partially loaded tile has to be as inert as one that is not loaded.
    const struct
    {
        OmGroupTileLoadingState state;
        bool dimmed;
        int reactions;
    } rows[] {
        { OmGroupTileLoadingState::notLoaded, true, 0 },
        { OmGroupTileLoadingState::partialLoaded, true, 0 },
        { OmGroupTileLoadingState::loaded, false, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        // The counters belong to the fixture and would add up over the rows, so each row starts
        // from zero.
        taps = 0;
        longPresses = 0;
        switches.clear();
        OmGroupTile* tile = groupTile(office, row.state);
        EXPECT_EQ(tile->shimmer()->isLoading(), row.dimmed);
        tap(tile->findChild<ui::OmLabel*>(QStringLiteral("BrightnessText")));
        // Two presses are sent to this tile, yet a loaded one may count just one tap. The switch
        // has to keep its own press from reaching the tile's tap callback.
        tap(tile->findChild<ui::OmToggleSwitch*>(QStringLiteral("OmGroupTile_OnOffSwitch"))->control());
        OmGroupTile* sceneTile = add(OmGroupTile::withSceneSettings(
            office, false, QStringLiteral("GroupTileScenes_0"), row.state, [this] { ++longPresses; }, {},
            morning));
        longPress(sceneTile->findChild<ui::OmLabel*>(QStringLiteral("BrightnessText")));
        EXPECT_EQ(taps, row.reactions);
        EXPECT_EQ(switches.size(), row.reactions);
        EXPECT_EQ(longPresses, row.reactions);
        delete tile;
        delete sceneTile;
    }
    // Relies on the loaded row being the last one, because the list is cleared at the start of
    // each row. The single value false shows that the switch asks for the opposite of the current
    // on state.
    EXPECT_EQ(switches, QList<bool> { false }) << "the lit office is switched off";
}

class AssignGroupTiles : public SessionKitFixture
{
protected:
    // The flags succeeded and failed are the marks that start a green or a red flash; with neither
    // set the tile shows its resting frame.
    ui::AssignGroupTile* assignTile(bool succeeded, bool failed, bool enabled)
    {
        return add(new ui::AssignGroupTile(
            app::GroupState { group("g1").name(), group("g1"), false }, [this] { ++taps; },
            [this] { ++completions; }, succeeded, failed, enabled, QStringLiteral("AssignGroupTile_0")));
    }

    int taps = 0;
    // Counts the calls that report the end of a flash, which lets the tests detect both a missing
    // and a repeated report.
    int completions = 0;
};

TEST_F(AssignGroupTiles, AFailedMoveFlashesRedAndFadesInOneSecond)
{
    ui::AssignGroupTile* tile = assignTile(false, true, true);
    QElapsedTimer clock;
    // The flash is already running when the clock starts, so the measured time can come out
    // slightly below one second. That is why the lower bound further down is 950 ms.
    clock.start();
    EXPECT_TRUE(tile->isFlashing());
    EXPECT_EQ(tile->tile()->borderColor(), ui::argb(0xFFCF0000));
    QTest::qWait(500);
    const QColor halfway = tile->tile()->borderColor();
    // The start colour 0xCF0000 has no green. Green above 0x30, which is 48, shows that the colour
    // has moved, and red leading by more than 40 shows that the fade is not over.
    EXPECT_GT(halfway.red(), halfway.green() + 40) << "still reddish";
    EXPECT_GT(halfway.green(), 0x30) << "fading";
    ASSERT_TRUE(waitUntil([this] { return completions > 0; }, std::chrono::seconds(3)));
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_LE(clock.elapsed(), 1600);
    // The extra wait gives a second, unwanted completion time to arrive before the count is
    // checked.
    QTest::qWait(300);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tile->isFlashing());
    EXPECT_EQ(
        tile->tile()->borderColor(), ui::currentTheme().color(ui::OmColorExtension::tileSelectedBorder));
}

TEST_F(AssignGroupTiles, EveryUpdateWithAMarkStillSetStartsTheFlashAgain)
{
    ui::AssignGroupTile* tile = assignTile(true, false, true);
    EXPECT_EQ(tile->tile()->borderColor(), ui::argb(0xFF73BC0A));
    QTest::qWait(600);
    EXPECT_NE(tile->tile()->borderColor(), ui::argb(0xFF73BC0A));
    const app::GroupState office { group("g1").name(), group("g1"), false };
    // The mark is passed as still set, which has to restart the flash from full green even though
    // no flag changed.
    tile->rebuild(office, true, false, true);
    EXPECT_EQ(tile->tile()->borderColor(), ui::argb(0xFF73BC0A)) << "the flash starts from green again";
    QTest::qWait(600);
    // About 1200 ms have passed since the first flash began, so an uninterrupted one would have
    // completed by now. The restarted flash is only about 600 ms old and still has some 400 ms to
    // run.
    EXPECT_EQ(completions, 0) << "the first flash never completed";
    ASSERT_TRUE(waitUntil([this] { return completions == 1; }));
    // With both marks cleared no new flash may begin, and the completion count has to stay at 1.
    tile->rebuild(office, false, false, true);
    QTest::qWait(100);
    EXPECT_FALSE(tile->isFlashing());
    EXPECT_EQ(completions, 1);
}

TEST_F(AssignGroupTiles, ADisabledTileIgnoresTapsAndShowsTheNeutralFrame)
{
    // A disabled tile keeps the grey frame and reports no tap; an enabled one without marks has
    // the black frame and reports exactly one.
    const struct
    {
        bool enabled;
        int taps;
        unsigned int frame;
    } rows[] { { false, 0, 0xFFE5E5E5 }, { true, 1, 0xFF000000 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.enabled);
        taps = 0;
        ui::AssignGroupTile* tile = assignTile(false, false, row.enabled);
        EXPECT_FALSE(tile->isFlashing());
        EXPECT_EQ(tile->tile()->borderColor(), ui::argb(row.frame));
        tap(tile->tile());
        EXPECT_EQ(taps, row.taps);
        delete tile;
    }
}

} // namespace
} // namespace test::light_management
