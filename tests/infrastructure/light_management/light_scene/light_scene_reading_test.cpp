/*
 * Reads scenes through the repository and checks what it makes of the group memories, task module
 * memories and scene list on the simulated controller. A test first changes the controller's
 * resources, then drops the caches where clients may still hold the old records, and only then
 * reads. The functions of a group are mostly compared as texts in list order, so that order is
 * checked as well. The last two tests build a second repository over a group client of their own,
 * to see how often and in which turn the group list is taken.
 */
#include "scene_fixture.h"

#include "foundation/async/post_call.h"

namespace {

using domain::LightScene;
using Json = test::ResourceStore::Json;

QStringList texts(const LightScene::Functions& functions)
{
    QStringList lines;
    for (const domain::LightFunction& function : functions)
        lines.append(function.toString());
    return lines;
}

QString text(const domain::LightFunction& function)
{
    return function.toString();
}

// The values come back in the expected function of the filter test: nominal value 300, on level
// 220 as a DALI brightness and a delay of 60.
const Json activeAutomaticBrightness = Json::parse(R"({"active": true, "nominalValue": {"value": 300},
    "onLevel": {"value": 220}, "outputLevelRatio": [], "shutOffDelay": 60, "type": "automaticLightControlSceneMemory"})");
// Holds no base light on purpose: the tests that use it expect the reader to fill in the default
// one. "SwitchBoth" is read as the full automatic mode.
const Json activePresence = Json::parse(R"({"active": true, "generalParameters": {"shutOffDelay": 120,
    "switchMode": "SwitchBoth"}, "type": "motionSensorControlSceneMemory"})");
const Json activeHcl = Json::parse(R"({"active": true, "type": "colorSequencerSceneMemory"})");

// Counts the reads of the group list: the caches answer them, so the controller's log does not show them.
class CountingGroupApi : public infra::CachedGroupRestApi
{
public:
    using CachedGroupRestApi::CachedGroupRestApi;

    QCoro::Task<dto::GroupList> getGroupList() override
    {
        // This is a plain function and no coroutine, so the count rises at the call itself,
        // whether or not the returned task is awaited.
        ++listReads;
        return CachedGroupRestApi::getGroupList();
    }

    int listReads = 0;
};

// Notes for each read of the group list whether it ran in a turn of posted calls.
class TurnNotingGroupApi : public infra::CachedGroupRestApi
{
public:
    using CachedGroupRestApi::CachedGroupRestApi;

    QCoro::Task<dto::GroupList> getGroupList() override
    {
        // The elapsed time has a value only inside a turn of posted calls. It is asked for at the
        // call, before the base class answers, so it describes the turn that asked for the list.
        inPostedTurn.append(foundation::postedTurnElapsed().has_value());
        return CachedGroupRestApi::getGroupList();
    }

    QList<bool> inPostedTurn;
};

class LightSceneReadingTest : public test::SceneFixture
{
protected:
    LightScene scene(const QString& id)
    {
        // The lookup takes a set, so a single id is wrapped in one; exactly one scene must come
        // back.
        foundation::OrderedSet<QString> ids;
        ids.insert(id);
        const auto found = run(repository->findByIds(ids));
        EXPECT_EQ(found.size(), 1u);
        return *found.begin();
    }
};

// What a group can run of what its memories hold: an automatic function displaces the fixed value of its
// kind, and automation needs devices in a group of a fitting type.
TEST_F(LightSceneReadingTest, FunctionsAreFilteredByGroupTypeAndDevices)
{
    const QString onOff = text(domain::OnOffFunction { true });
    const QString automatic = text(domain::AutomaticBrightness {
        .nominalValue = 300, .brightness = domain::Brightness::fromDali(220), .shutOffDelay = 60 });
    const QString presence = text(domain::PresenceDetection { .active = true,
        .shutOffDelay = 120,
        .motionControlAutomaticMode = domain::AutomaticMode::full,
        .baseLight = domain::BaseLight {} });
    // One case: groupMemory is what the group itself holds for "s2", the three flags say which
    // task modules hold an active memory for it, and expected lists the functions in the order the
    // reader gives them.
    struct Row
    {
        const char* name;
        const char* type;
        int deviceCount;
        Json groupMemory;
        bool automaticBrightness;
        bool presenceDetection;
        bool hcl;
        QStringList expected;
    };
    const Json levelAndOn = Json::parse(R"({"onoff": {"on": true}, "levelcontrol": {"level": 200}})");
    const Json everything = Json::parse(
        R"({"onoff": {"on": true}, "levelcontrol": {"level": 100}, "colorcontrol": {"colorTemperature": 3000, "hue": 1, "saturation": 2}})");
    const QString fixedColor
        = text(domain::FixedColorTemperature { .colorTemperature = 3000, .hue = 1, .saturation = 2 });
    const QString fixed100 = text(domain::FixedBrightness { domain::Brightness::fromDali(100) });
    // Displacement comes before the filter by type and devices. In the first colour row automatic
    // brightness displaces level 100 and the sequencer displaces 3000 K; with 0 devices the
    // automation then falls away too, so only on/off is left. The next row has presence detection
    // alone, which displaces nothing, so both fixed values stay. Likewise the on/off group loses
    // level 200 to an automatic brightness it cannot run, but keeps it in the row without one. A
    // level of 20 is read as 85.
    const Row rows[] = {
        { "dimmable: the automatic brightness displaces the level", "dimmablegroup", 1, levelAndOn, true,
            false, false, { onOff, automatic } },
        { "on/off: neither level nor automatic brightness", "onoffgroup", 1, levelAndOn, true, false, false,
            { onOff } },
        { "on/off with presence detection", "onoffgroup", 1, levelAndOn, false, true, false,
            { text(domain::FixedBrightness { domain::Brightness::fromDali(200) }), onOff, presence } },
        { "colour group without devices loses all automation", "colorgroup", 0, everything, true, true, true,
            { onOff } },
        { "colour group without devices keeps undisplaced fixed values", "colorgroup", 0, everything, false,
            true, false, { fixedColor, fixed100, onOff } },
        { "colour group with devices", "colorgroup", 2, everything, false, true, true,
            { fixed100, onOff, presence, text(domain::AutomaticColorTemperature {}) } },
        { "level below the DALI minimum", "dimmablegroup", 1,
            Json::parse(R"({"levelcontrol": {"level": 20}})"), false, false, false,
            { text(domain::FixedBrightness { domain::Brightness::fromDali(85) }) } },
        { "memory that sets nothing", "dimmablegroup", 1, Json::object(), false, false, false, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one controller, so each sets type, device count, group memory and module
        // memories anew; anything left out would carry over from the row before.
        patchGroup(QStringLiteral("g2"), Json { { "type", row.type }, { "deviceCount", row.deviceCount } });
        setGroupMemories(QStringLiteral("g2"), Json { { "s2", row.groupMemory } });
        // The sequencer row needs a module to write to. A group may still have none afterwards,
        // hence the check for an empty id set below.
        run(kitchen->addHclIfNecessary());
        // An empty object leaves the module without any scene, which also clears the active memory
        // an earlier row put there.
        const Json inactive = Json::object();
        setModuleScenes(*kitchen->automaticLightControlId(),
            row.automaticBrightness ? Json { { "s2", activeAutomaticBrightness } } : inactive);
        setModuleScenes(*kitchen->motionSensorControlId(),
            row.presenceDetection ? Json { { "s2", activePresence } } : inactive);
        if (!kitchen->hclSequencerIds().isEmpty())
            setModuleScenes(
                *kitchen->hclSequencerIds().begin(), row.hcl ? Json { { "s2", activeHcl } } : inactive);
        // The changes above went straight into the controller's store, so the clients could still
        // answer with the records of the previous row.
        forgetCaches();

        const LightScene evening = scene(QStringLiteral("s2"));

        // Also holds for the memory that sets nothing: the group is in the scene with an empty
        // function list. The assertion stops the test before at() asks for a missing group.
        ASSERT_TRUE(evening.scenarios().contains(QStringLiteral("g2")));
        EXPECT_EQ(texts(evening.scenarios().at(QStringLiteral("g2"))), row.expected);
    }
}

TEST_F(LightSceneReadingTest, GroupsTakePartThroughMembershipNotValues)
{
    // Only Kitchen's light control gets a memory for "s1", and an inactive one; the group "g2"
    // itself is not in that scene. A module's memory alone must not bring its group into the
    // scene, while Office ("g1") is there as a member.
    Json inactiveBrightness = activeAutomaticBrightness;
    inactiveBrightness["active"] = false;
    setModuleScenes(*kitchen->automaticLightControlId(), Json { { "s1", inactiveBrightness } });
    forgetCaches();

    const LightScene bright = scene(QStringLiteral("s1"));

    EXPECT_TRUE(bright.scenarios().contains(QStringLiteral("g1")));
    EXPECT_FALSE(bright.scenarios().contains(QStringLiteral("g2")));
}

TEST_F(LightSceneReadingTest, PresenceWithoutBaseLightGetsTheDefaultOne)
{
    setModuleScenes(*office->motionSensorControlId(), Json { { "s1", activePresence } });
    forgetCaches();

    const LightScene bright = scene(QStringLiteral("s1"));

    // Presence detection stands last among the group's functions here, so back() finds it; the
    // null check catches a function of another type in that place.
    const auto* presence = bright.scenarios().at(QStringLiteral("g1")).back().as<domain::PresenceDetection>();
    ASSERT_NE(presence, nullptr);
    // The default base light is off at level 85, and after 10 minutes it is followed by off again.
    EXPECT_EQ(presence->baseLight.onState, domain::OnState { false });
    EXPECT_EQ(presence->baseLight.brightness, domain::Brightness::fromDali(85));
    EXPECT_EQ(presence->baseLight.followUpOnState, domain::OnState { false });
    EXPECT_EQ(presence->baseLight.followUpTime.minutes, 10);
}

TEST_F(LightSceneReadingTest, IconNameAndDefaultFlag)
{
    // The blanks around the name must be gone after reading, and the icon must be found behind a
    // tag that is not an icon. "s2" has no tags and so shows the default icon.
    addScene(
        QStringLiteral("s3"), QStringLiteral("  Night  "), Json::array({ "installer=Ann", "icon=moon" }));

    const auto all = run(repository->findAll());

    QStringList seen;
    for (const LightScene& found : all)
        seen.append(found.id() + u' ' + found.name().text() + u' ' + found.iconTag()
            + (found.isDefault() ? QStringLiteral(" default") : QString()));
    EXPECT_EQ(seen,
        QStringList({ QStringLiteral("s1 Bright sun default"), QStringLiteral("s2 Evening defaultIcon"),
            QStringLiteral("s3 Night moon") }));
}

// Names without the scenes: the ones asked for that the list holds, in list order, as whole scenes name
// them.
TEST_F(LightSceneReadingTest, NamesByIdInListOrder)
{
    addScene(QStringLiteral("s3"), QStringLiteral("  Night  "), Json::array());
    foundation::OrderedSet<QString> ids;
    // The ids are asked for against the list order and with the unknown "s9" among them. The
    // result must be "s1", "s3": sorted as in the list, with the unknown id left out and no error.
    for (const char* id : { "s3", "s9", "s1" })
        ids.insert(QString::fromLatin1(id));

    QStringList seen;
    for (const auto& [id, name] : run(repository->findNamesByIds(ids)))
        seen.append(id + u' ' + name.text());

    EXPECT_EQ(seen, QStringList({ QStringLiteral("s1 Bright"), QStringLiteral("s3 Night") }));
    EXPECT_TRUE(run(repository->findNamesByIds({})).isEmpty());
}

TEST_F(LightSceneReadingTest, LookupsByIdGroupAndLastTrigger)
{
    // An empty id set is answered without any request to the controller, which the unchanged
    // request count shows.
    const qsizetype before = requestCount();
    EXPECT_TRUE(run(repository->findByIds({})).isEmpty());
    EXPECT_EQ(requestCount(), before);
    // An id the controller does not know gives an empty result and no exception.
    foundation::OrderedSet<QString> unknown;
    unknown.insert(QStringLiteral("s9"));
    EXPECT_TRUE(run(repository->findByIds(unknown)).isEmpty());

    foundation::OrderedSet<QString> office;
    office.insert(QStringLiteral("g1"));
    const auto withOffice = run(repository->findByGroupIds(office));
    ASSERT_EQ(withOffice.size(), 1u);
    EXPECT_EQ(withOffice.begin()->id(), QStringLiteral("s1"));

    EXPECT_EQ(run(repository->findLastTriggeredSceneId()), QStringLiteral("s1"));
    // The last triggered scene is the "lastScene" field of the scene list. With the field erased
    // and the cached list dropped, the lookup must give no value.
    Json list = controller->resources().get(QStringLiteral("rest/devices/scenes")).value();
    list.erase("lastScene");
    controller->resources().set(QStringLiteral("rest/devices/scenes"), list);
    forgetCaches();
    EXPECT_FALSE(run(repository->findLastTriggeredSceneId()).has_value());
}

// Every scene looks at every group: the groups are taken once for a read, however many scenes it assembles
// (128 scenes over 256 groups took seconds when each scene took them anew).
TEST_F(LightSceneReadingTest, OneReadTakesTheGroupsOnceForAllItsScenes)
{
    // With the third scene findAll assembles three scenes, against one in the read before it.
    addScene(QStringLiteral("s3"), QStringLiteral("Night"), Json::array());
    // The mapping and the repository get the same counting client, so a read of the list by either
    // of them is counted.
    const auto counting = std::make_shared<CountingGroupApi>(groupApi, caller, apiUtils);
    const auto countingMapping = std::make_shared<infra::AggregatedGroupMapping>(
        taskModules, sensorGroups, taskModuleMapping, counting, std::make_shared<infra::HclDefaultCurve>());
    const auto reader
        = std::make_shared<infra::RestLightSceneRepository>(scenes, counting, taskModules, countingMapping);
    foundation::OrderedSet<QString> one;
    one.insert(QStringLiteral("s1"));

    EXPECT_EQ(run(reader->findByIds(one)).size(), 1u);
    const int forOne = counting->listReads;
    EXPECT_EQ(run(reader->findAll()).size(), 3u);

    // The second read may add only as many list reads as the first. If one scene took 2 reads, the
    // total after three scenes must be 4; taking the groups per scene would give more. The
    // absolute number is left open.
    EXPECT_EQ(counting->listReads - forOne, forOne);
}

// A read from filled caches that a tap or a timer starts takes the groups in a turn of posted calls: only
// there do its sliced loops count the whole turn; in the tap's turn each counted only its own time, and
// together they made one long turn.
TEST_F(LightSceneReadingTest, AReadFromFilledCachesTakesTheGroupsInATurnOfPostedCalls)
{
    const auto noting = std::make_shared<TurnNotingGroupApi>(groupApi, caller, apiUtils);
    const auto notingMapping = std::make_shared<infra::AggregatedGroupMapping>(
        taskModules, sensorGroups, taskModuleMapping, noting, std::make_shared<infra::HclDefaultCurve>());
    const auto reader
        = std::make_shared<infra::RestLightSceneRepository>(scenes, noting, taskModules, notingMapping);
    // The first read fills the caches; its notes are cleared so that only the read from filled
    // caches is judged.
    run(reader->findAll());
    noting->inPostedTurn.clear();

    EXPECT_EQ(run(reader->findAll()).size(), 2u);

    // Without this check a read that never asked for the list would pass the next one, since an
    // empty list contains no false.
    EXPECT_FALSE(noting->inPostedTurn.isEmpty());
    EXPECT_FALSE(noting->inPostedTurn.contains(false)) << "in the caller's turn";
}

} // namespace
