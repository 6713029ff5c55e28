/*
 * Edits the Morning scene for one group, saves it through the configuration cubit and checks the
 * reported states, the bus events, the request bodies and the stored scene. A test gets its model
 * from configureMorningForOffice, changes it with the setters and calls save, which runs
 * updateScene and lets things settle. Test and cubit share the model, so the test can ask it
 * afterwards whether a change is still pending.
 */
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "scene_fixture.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::SceneConfiguration;
using app::SceneConfigurationState;
using domain::Brightness;
using domain::DomainError;
using domain::Group;
using domain::LightScene;
using test::runTask;
using test::light_management::updateSummary;
using Json = test::ResourceStore::Json;

// "SceneConfigurationState.updated sc1" for a saved scene, the text form otherwise.
QString configurationLine(const SceneConfigurationState& state)
{
    if (const auto* updated = state.as<SceneConfigurationState::Updated>())
        return QStringLiteral("SceneConfigurationState.updated ") + updated->scene.id();
    return state.toString();
}

class SceneConfigurationSave : public test::light_management::SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        // configureMorningForOffice picks its scene from the list, so the list is loaded first.
        loadScenes();
        cubit = get<app::SceneConfigurationCubit>();
        log.watch(QStringLiteral("configuration"), *cubit, configurationLine);
        log.watchBus<app::UpdateState<LightScene>>(*bus, updateSummary<LightScene>);
        log.watchBus<app::UpdateState<Group>>(*bus, updateSummary<Group>);
        log.take();
    }

    // The screen's model of Morning for Office, handed to the holder.
    std::shared_ptr<SceneConfiguration> configureMorningForOffice()
    {
        // The values are held in a local because the iterator found in them is read when the model
        // is made; sc1 has to be in the list.
        const auto shown = scenes->state().availableScenes().values();
        const auto morning
            = std::ranges::find_if(shown, [](const LightScene& scene) { return scene.id() == u"sc1"; });
        auto model = std::make_shared<SceneConfiguration>(
            SceneConfiguration::Groups { heldGroup("g1") }, [] {}, *morning);
        cubit->setSceneConfiguration(model);
        return model;
    }

    void save()
    {
        runTask(cubit->updateScene());
        settle();
    }

    // The writes whose body holds `text`.
    QStringList writesHolding(const QString& text) const
    {
        QStringList found;
        // The whole line is searched, method and path included, so the text should be one that
        // occurs in bodies only.
        for (const QString& line : writes()) {
            if (line.contains(text))
                found.append(line);
        }
        return found;
    }

    QStringList configurationStates() const
    {
        return log.linesStartingWith(QStringLiteral("configuration: "));
    }

    std::shared_ptr<app::SceneConfigurationCubit> cubit;
};

TEST_F(SceneConfigurationSave, APresenceDetectionReachesTheMotionSensorControl)
{
    const auto model = configureMorningForOffice();
    // The body expected below shows how these values are written: the times go from minutes to
    // seconds, 5 to 300 and 10 to 600, the half mode becomes OnlySwitchOff, and level 195 stays as
    // it is.
    model->setMotionControlActive(true);
    model->setMotionControlAutomaticMode(domain::AutomaticMode::half);
    model->setMotionControlShutOffDelayInMinutes(5);
    model->setBaseLightActive(true);
    model->setBaseLightLevel(Brightness::fromDali(195));
    model->setBaseLightTimeDurationMode(true);
    model->setBaseLightFollowUpTimeMinutes(10);
    qint64 updatedAt = -1;
    const auto watching = cubit->stream().listen([&](const SceneConfigurationState& state) {
        if (state.is<SceneConfigurationState::Updated>())
            updatedAt = now();
    });

    save();

    // The first line comes from handing over the unedited model. The edits are made before the
    // save, yet "changed: true" is reported only after loading.
    EXPECT_EQ(configurationStates(),
        QStringList({ QStringLiteral("configuration: SceneConfigurationState.changed(changed: false)"),
            QStringLiteral("configuration: SceneConfigurationState.loading()"),
            QStringLiteral("configuration: SceneConfigurationState.changed(changed: true)"),
            QStringLiteral("configuration: SceneConfigurationState.updated sc1") }));
    const QStringList presence = writesHolding(QStringLiteral("motionSensorControlSceneMemory"));
    ASSERT_EQ(presence.size(), 1) << writes().join(u'\n').toStdString();
    EXPECT_TRUE(presence.front().contains(QStringLiteral(
        R"({"active":true,"generalParameters":{"shutOffDelay":300,"switchMode":"OnlySwitchOff"},"baseLight":{"followUpTime":600,"level":195},"type":"motionSensorControlSceneMemory"})")))
        << presence.front().toStdString();
    // Success may be reported only after a pause behind the last write, and the model then has no
    // presence change pending.
    EXPECT_GE(updatedAt - lastWriteAt(), 30);
    EXPECT_FALSE(model->presenceConfigurationChanged());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("bus: ")),
        QStringList({ QStringLiteral("bus: UpdateInProgress<LightScene> sc1"),
            QStringLiteral("bus: UpdateInProgress<Group> g1"),
            QStringLiteral("bus: UpdateFinished<LightScene> sc1"),
            QStringLiteral("bus: UpdateFinished<Group> g1") }));
}

// Daylight harvesting is calibrated at the moment of saving: what the light sensor measures becomes the set
// point.
TEST_F(SceneConfigurationSave, AutomaticBrightnessTakesTheMeasuredValueAsItsSetPoint)
{
    // The reading is changed on a copy and stored before the save, as the save takes the set point
    // from the sensor at that time.
    const QString sensorGroup = QStringLiteral("rest/devices/controls/sensors/groups/lsg1");
    Json measured = *controller->resources().get(sensorGroup);
    measured["measureValue"] = 333;
    controller->resources().set(sensorGroup, measured);
    const auto model = configureMorningForOffice();
    model->setEnableAutomaticBrightness(true);

    save();

    EXPECT_EQ(
        configurationStates().last(), QStringLiteral("configuration: SceneConfigurationState.updated sc1"));
    const QStringList automatic = writesHolding(QStringLiteral("nominalValue"));
    ASSERT_EQ(automatic.size(), 1) << writes().join(u'\n').toStdString();
    EXPECT_TRUE(automatic.front().contains(QStringLiteral(R"("nominalValue":{"value":333})")))
        << automatic.front().toStdString();
    const LightScene stored = storedScene("sc1");
    const auto functions = stored.functions(QStringLiteral("g1"));
    // as gives null for another kind of function, so the search stops at the automatic brightness;
    // the assertion comes before the iterator is read.
    const auto found = std::ranges::find_if(functions,
        [](const domain::LightFunction& function) { return function.as<domain::AutomaticBrightness>(); });
    ASSERT_NE(found, functions.end());
    EXPECT_EQ(found->as<domain::AutomaticBrightness>()->nominalValue, 333);
}

TEST_F(SceneConfigurationSave, ASaveWithNothingChangedWritesNothingAndStillEnds)
{
    configureMorningForOffice();

    save();

    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(
        configurationStates().last(), QStringLiteral("configuration: SceneConfigurationState.updated sc1"));
    // Start and end are still announced, once each for the scene and for the group, which makes
    // four lines.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("bus: ")).size(), 4);
}

// A save that did not reach the controller stays pending in the model, both lists read the controller
// again, and nothing stays busy or loading.
TEST_F(SceneConfigurationSave, AFailedSaveKeepsTheChangePendingAndTheListsReload)
{
    const QString officePath = QStringLiteral("rest/devices/lights/groups/g1");
    // The row "scene deleted" must stay last: once sc1 is gone from the controller and the list
    // has been read again, configureMorningForOffice could not find it.
    const struct
    {
        const char* name;
        std::function<void()> fail;
        DomainError error;
    } cases[] = {
        { "500", [&] { controller->failFirst("PUT", officePath, 500); }, DomainError::technicalError },
        { "never answered", [&] { controller->failFirst("PUT", officePath, test::Fault::neverAnswer); },
            DomainError::technicalError },
        { "scene deleted",
            [&] {
                // sc1 must be the first entry of the list, as the first one is erased. Its own
                // resource goes too, and since both changes are made behind the application's
                // back, the scene API is told to invalidate what it holds.
                const QString list = QStringLiteral("rest/devices/scenes");
                Json scenesList = *controller->resources().get(list);
                auto& entries = scenesList["scenes"];
                entries.erase(entries.begin());
                controller->resources().set(list, scenesList);
                controller->resources().remove(QStringLiteral("rest/devices/scenes/sc1"));
                get<infra::ISceneRestApi>()->invalidateAll();
            },
            DomainError::wrongConfiguration },
    };
    for (const auto& row : cases) {
        const auto model = configureMorningForOffice();
        model->setBrightness(Brightness::fromDali(100));
        row.fail();
        // The log is emptied after the model is handed over and the fault is set, so only the save
        // leaves lines.
        log.take();

        save();

        const QString error = domain::toText(row.error);
        EXPECT_EQ(configurationStates().last(),
            QStringLiteral("configuration: SceneConfigurationState.failure(error: ") + error + u')')
            << row.name;
        // The prefix leaves out the progress lines, so exactly one failure for the scene and one
        // for the group must remain.
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("bus: UpdateFailure")),
            QStringList({ QStringLiteral("bus: UpdateFailure<LightScene> ") + error,
                QStringLiteral("bus: UpdateFailure<Group> ") + error }))
            << row.name;
        // The new brightness was not stored, so the model must still count it as changed.
        EXPECT_TRUE(model->brightnessConfigurationChanged()) << row.name;
        EXPECT_FALSE(
            log.linesStartingWith(QStringLiteral("scenes: ")).last().contains(QStringLiteral("busy")))
            << row.name;
    }
}

} // namespace
