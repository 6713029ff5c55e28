/*
 * Changes scenes through the repository and checks the exact requests that reach the controller,
 * their order included, and often what a later read shows. A test reads a stored scene, derives
 * the desired one as a changed copy and hands it to writesOf, which updates and returns the writes
 * sent meanwhile. The repository is expected to send only what differs from the stored scene, so
 * each expected list also proves that nothing else was written. The last test loses the answer to
 * a write and compares the repository with the controller.
 */
#include "scene_fixture.h"

#include "infrastructure/rest_api/rest_caller/transport_errors.h"
#include "support/controller/lost_answer.h"

namespace {

using domain::LightFunction;
using domain::LightScene;
using Json = test::ResourceStore::Json;

class LightSceneWritingTest : public test::SceneFixture
{
protected:
    // Reads the scene back through the repository, from the caches unless the test dropped them.
    // The id must belong to an existing scene, as the first result is taken.
    LightScene stored(const QString& id)
    {
        foundation::OrderedSet<QString> ids;
        ids.insert(id);
        return *run(repository->findByIds(ids)).begin();
    }

    // The scene with the group's functions replaced (or the group added).
    static LightScene withGroup(
        const LightScene& scene, const QString& groupId, LightScene::Functions functions)
    {
        // Works on a copy, so the scene passed in stays as it was and can still serve as the
        // starting point of another change.
        LightScene::Scenarios scenarios = scene.scenarios();
        scenarios.insert(groupId, std::move(functions));
        return scene.copyWith({ .scenarios = scenarios });
    }

    static LightScene withoutGroup(const LightScene& scene, const QString& groupId)
    {
        LightScene::Scenarios scenarios = scene.scenarios();
        scenarios.remove(groupId);
        return scene.copyWith({ .scenarios = scenarios });
    }

    // Writes the change and answers the writes it sent.
    QStringList writesOf(const LightScene& desired)
    {
        // Taken before the update, so requests from the preparation of a test do not count.
        const qsizetype from = requestCount();
        // The update must answer with the desired scene itself; every test that uses this helper
        // checks that too.
        EXPECT_EQ(run(repository->update(desired)), desired);
        return writesSince(from);
    }

    QString officeControl() const
    {
        // Written without a leading slash, as the request log shows the paths.
        return QStringLiteral("rest/devices/taskmodules/") + *office->automaticLightControlId();
    }
    QString officePresence() const
    {
        return QStringLiteral("rest/devices/taskmodules/") + *office->motionSensorControlId();
    }
};

// In the written memories onFunction appears as "onoff" with "on" true and level200 as
// "levelcontrol" with level 200. Presence is stored in the motion sensor module instead, so it
// never shows up in the group's memory.
const LightFunction onFunction = domain::OnOffFunction { true };
const LightFunction level200 = domain::FixedBrightness { domain::Brightness::fromDali(200) };
const LightFunction presence = domain::PresenceDetection { .active = true,
    .shutOffDelay = 120,
    .motionControlAutomaticMode = domain::AutomaticMode::half,
    .baseLight = domain::BaseLight {} };

TEST_F(LightSceneWritingTest, CreateWritesTheNameAndOnlyTheIconTag)
{
    const qsizetype from = requestCount();

    const LightScene created
        = run(repository->create(LightScene::createNew(QStringLiteral("lamp"), QStringLiteral("Reading"))));

    // The tags go in a second request because its path needs the id that the answer to the first
    // one brings. No group and no default list is written for a new scene.
    EXPECT_EQ(writesSince(from),
        QStringList({ QStringLiteral("POST rest/devices/scenes {\"name\":\"Reading\"}"),
            QStringLiteral("POST rest/devices/scenes/") + created.id()
                + QStringLiteral(" {\"tags\":[\"icon=lamp\"]}") }));
    EXPECT_EQ(created.iconTag(), QStringLiteral("lamp"));
    EXPECT_TRUE(created.scenarios().isEmpty());
    EXPECT_FALSE(created.isDefault());
    // The scenarios of the stored scene are blanked before the comparison, so it covers everything
    // about the scene except its groups.
    EXPECT_EQ(stored(created.id()).copyWith({ .scenarios = LightScene::Scenarios() }), created);
}

// Tags of others, also those that are no tags of ours, keep their place.
TEST_F(LightSceneWritingTest, IconChangeKeepsEveryOtherTagInPlace)
{
    // The icon stands between two other tags, one of them without an equals sign, so both a lost
    // tag and a moved one would show.
    addScene(QStringLiteral("s3"), QStringLiteral("Night"),
        Json::array({ "installer=Ann", "icon=moon", "legacy" }));

    // Only the tags are sent: name, default flag and groups are the same in both scenes and cause
    // no request.
    const QStringList writes
        = writesOf(stored(QStringLiteral("s3")).copyWith({ .iconTag = QStringLiteral("star") }));

    EXPECT_EQ(writes,
        QStringList({ QStringLiteral(
            "POST rest/devices/scenes/s3 {\"tags\":[\"installer=Ann\",\"icon=star\",\"legacy\"]}") }));
    EXPECT_EQ(stored(QStringLiteral("s3")).iconTag(), QStringLiteral("star"));
}

TEST_F(LightSceneWritingTest, AddingAGroupWithAFixedBrightnessSwitchesItsAutomaticControlOff)
{
    const LightScene evening = stored(QStringLiteral("s2"));

    const QStringList writes = writesOf(withGroup(evening, QStringLiteral("g1"), { level200 }));

    // Group and module each take two steps: the POST adds them to the scene, then the PUT sets the
    // memory for it. The light control gets an inactive memory because an active one would
    // displace the fixed level on reading. The presence module is not touched.
    EXPECT_EQ(writes,
        QStringList({ QStringLiteral(
                          "POST rest/devices/lights/groups/g1 {\"sceneUrl\":\"/rest/devices/scenes/s2\"}"),
            QStringLiteral("PUT rest/devices/lights/groups/g1 "
                           "{\"scene\":{\"id\":\"s2\",\"sceneMemory\":{\"levelcontrol\":{\"level\":200}}}}"),
            QStringLiteral("POST ") + officeControl()
                + QStringLiteral(" {\"sceneUrl\":\"/rest/devices/scenes/s2\"}"),
            QStringLiteral("PUT ") + officeControl()
                + QStringLiteral(" {\"scene\":{\"id\":\"s2\",\"sceneMemory\":{\"active\":false}}}") }));
    // With the caches dropped, the read shows what the controller now holds: the level alone,
    // since the inactive memory gives no function.
    forgetCaches();
    EXPECT_EQ(
        stored(QStringLiteral("s2")).functions(QStringLiteral("g1")), LightScene::Functions({ level200 }));
}

TEST_F(LightSceneWritingTest, AutomaticColourTemperatureReplacesTheFixedOne)
{
    // Without a device the reader would drop the automatic colour temperature, and the final
    // comparison would fail.
    patchGroup(QStringLiteral("g2"), Json { { "deviceCount", 1 } });
    const LightFunction fixedColor
        = domain::FixedColorTemperature { .colorTemperature = 3000, .hue = 0, .saturation = 0 };
    const LightScene evening
        = withGroup(stored(QStringLiteral("s2")), QStringLiteral("g2"), { onFunction, fixedColor });
    run(repository->update(evening));
    // Looked up only after the first update, so the id is that of the sequencer the group has once
    // it is in the scene.
    const QString hcl = QStringLiteral("rest/devices/taskmodules/")
        + *run(mapping->findByGroupId(QStringLiteral("g2")))->hclSequencerIds().begin();

    const QStringList writes = writesOf(
        withGroup(evening, QStringLiteral("g2"), { onFunction, domain::AutomaticColorTemperature {} }));

    // The PUT sends the whole remaining memory, here only on/off, which removes the colour. Group
    // and sequencer are both in the scene already, so no POST comes before either PUT.
    EXPECT_EQ(writes,
        QStringList({ QStringLiteral("PUT rest/devices/lights/groups/g2 "
                                     "{\"scene\":{\"id\":\"s2\",\"sceneMemory\":{\"onoff\":{\"on\":true}}}}"),
            QStringLiteral("PUT ") + hcl
                + QStringLiteral(" {\"scene\":{\"id\":\"s2\",\"sceneMemory\":{\"active\":true}}}") }));
    forgetCaches();
    EXPECT_EQ(stored(QStringLiteral("s2")).functions(QStringLiteral("g2")),
        LightScene::Functions({ onFunction, domain::AutomaticColorTemperature {} }));
}

TEST_F(LightSceneWritingTest, RemovingFunctionsRewritesTheGroupMemoryOnlyWhileGroupFunctionsRemain)
{
    // The starting point of every row: on/off and level in the group's memory, presence in the
    // motion sensor module.
    const LightScene withPresence
        = withGroup(stored(QStringLiteral("s2")), QStringLiteral("g1"), { onFunction, level200, presence });
    run(repository->update(withPresence));
    const QString memoryPut
        = QStringLiteral("PUT rest/devices/lights/groups/g1 "
                         "{\"scene\":{\"id\":\"s2\",\"sceneMemory\":{\"onoff\":{\"on\":true}}}}");
    const QString presenceRemoval
        = QStringLiteral("DELETE ") + officePresence() + QStringLiteral("?sceneId=s2");
    struct Row
    {
        const char* name;
        LightScene::Functions desired;
        QStringList writes;
    };
    // Dropping presence only takes the module out of the scene, as the group's memory stays the
    // same. Dropping the level as well first rewrites the memory with what is left, on/off. When
    // presence alone stays, no function is left for the group's memory and nothing is sent.
    const Row rows[] = {
        { "presence only", { onFunction, level200 }, { presenceRemoval } },
        { "presence and level", { onFunction }, { memoryPut, presenceRemoval } },
        { "every group function while presence stays", { presence }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(writesOf(withGroup(withPresence, QStringLiteral("g1"), row.desired)), row.writes);

        // Puts all three functions back, so each row measures its change from the same scene.
        run(repository->update(withPresence));
    }
}

TEST_F(LightSceneWritingTest, GroupLeavingItsLastSceneLosesItsHclSequencer)
{
    patchGroup(QStringLiteral("g2"), Json { { "deviceCount", 1 } });
    // "s2" is the only scene Kitchen takes part in, so taking the group out of it leaves the group
    // without any scene.
    const LightScene evening = withGroup(stored(QStringLiteral("s2")), QStringLiteral("g2"), { onFunction });
    run(repository->update(evening));
    const QString hcl = *run(mapping->findByGroupId(QStringLiteral("g2")))->hclSequencerIds().begin();

    const QStringList writes = writesOf(withoutGroup(evening, QStringLiteral("g2")));

    // The group leaves the scene first and its sequencer is deleted last; writes in between are
    // left open. The mapping must then show no sequencer without the caches being dropped by hand.
    EXPECT_EQ(writes.front(), QStringLiteral("DELETE rest/devices/lights/groups/g2?sceneId=s2"));
    EXPECT_EQ(writes.back(), QStringLiteral("DELETE rest/devices/taskmodules/") + hcl);
    EXPECT_TRUE(run(mapping->findByGroupId(QStringLiteral("g2")))->hclSequencerIds().isEmpty());
}

TEST_F(LightSceneWritingTest, DefaultFlagAppendsToTheCurrentDefaults)
{
    addScene(QStringLiteral("s3"), QStringLiteral("Night"), Json::array());

    // The PUT replaces the whole list of defaults, so it has to repeat "s1" when "s3" is added,
    // and again when "s3" is taken out.
    EXPECT_EQ(writesOf(stored(QStringLiteral("s3")).copyWith({ .isDefault = true })),
        QStringList({ QStringLiteral("PUT rest/devices/scenes {\"defaultScenesList\":[\"s1\",\"s3\"]}") }));
    EXPECT_TRUE(stored(QStringLiteral("s3")).isDefault());
    EXPECT_EQ(writesOf(stored(QStringLiteral("s3")).copyWith({ .isDefault = false })),
        QStringList({ QStringLiteral("PUT rest/devices/scenes {\"defaultScenesList\":[\"s1\"]}") }));
}

TEST_F(LightSceneWritingTest, NewAutomationGetsInactiveMemoriesForTheGroupsScenes)
{
    addScene(QStringLiteral("s3"), QStringLiteral("Night"), Json::array());
    // Office is in "s1" from the start, so it now takes part in three scenes.
    for (const char* id : { "s2", "s3" })
        run(groups->addScene(QStringLiteral("g1"), QString::fromLatin1(id)));
    Json held = Json::parse(R"({"active": true, "nominalValue": {"value": 300}, "onLevel": {"value": 220},
        "outputLevelRatio": [], "shutOffDelay": 60, "type": "automaticLightControlSceneMemory"})");
    // Leaves the light control with a memory for "s2" only. That one is active and must survive:
    // the fill may add "s1" and "s3" but must send nothing for "s2".
    setModuleScenes(*office->automaticLightControlId(), Json { { "s2", held } });
    forgetCaches();
    // Fetched after the caches were dropped, so the module passed on lists just the scene "s2".
    const dto::TaskModule control = run(taskModules->getTaskModule(*office->automaticLightControlId()));
    const qsizetype from = requestCount();

    run(repository->fillTaskmoduleWithInactiveSceneMemories({ control }));

    const QString path = officeControl();
    EXPECT_EQ(writesSince(from),
        QStringList({ QStringLiteral("POST ") + path
                + QStringLiteral(" {\"sceneUrl\":\"/rest/devices/scenes/s1\"}"),
            QStringLiteral("PUT ") + path
                + QStringLiteral(" {\"scene\":{\"id\":\"s1\",\"sceneMemory\":{\"active\":false}}}"),
            QStringLiteral("POST ") + path + QStringLiteral(" {\"sceneUrl\":\"/rest/devices/scenes/s3\"}"),
            QStringLiteral("PUT ") + path
                + QStringLiteral(" {\"scene\":{\"id\":\"s3\",\"sceneMemory\":{\"active\":false}}}") }));
}

// Whether a write whose answer is lost took effect or not, it fails, and the repository then shows the name
// the controller holds.
class LostSceneWrite : public LightSceneWritingTest, public ::testing::WithParamInterface<test::Fault>
{
};

TEST_P(LostSceneWrite, TheRepositoryShowsWhatTheControllerHolds)
{
    const LightScene evening = stored(QStringLiteral("s2"));
    // Set only after the scene was read, so that the fault meets the renaming and not the
    // preparation.
    controller->injectFault(GetParam());

    // Uses runTask because it keeps the exception in its outcome, where the fixture's run would
    // throw it on.
    const auto renaming
        = test::runTask(repository->applyChangedAttributes(evening, evening.rename(QStringLiteral("Late"))));
    EXPECT_TRUE(renaming.threw());

    // Read straight from the controller's store, past the repository and its caches.
    const QString onController = QString::fromStdString(
        controller->resources().get(QStringLiteral("rest/devices/scenes/s2"))->value("name", ""));
    // If the write took effect and just its answer was lost, the controller holds "Late";
    // otherwise it still holds "Evening".
    EXPECT_EQ(onController,
        GetParam() == test::Fault::appliedAnswerLost ? QStringLiteral("Late") : QStringLiteral("Evening"));
    // The caches are not dropped here on purpose: after a failed write the repository itself must
    // not go on showing a name from before it.
    EXPECT_EQ(stored(QStringLiteral("s2")).name().text(), onController);
}

INSTANTIATE_TEST_SUITE_P(LostAnswer, LostSceneWrite, test::lostAnswers(), test::lostAnswerName);

} // namespace
