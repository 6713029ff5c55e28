/*
 * Checks how a light scene keeps a list of light functions per group, and how the create service
 * stores a new scene. The scene tests build small scenes with the helpers below and compare the
 * copies that the scene's methods return, with order inside a function list counting and order
 * among groups not. The service tests run its coroutine against an in-memory repository that logs
 * writes, so they can tell which steps ran, in which order, and what is left after a failure. A
 * template is applied as a second write, after the scene has been created.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace domain {
namespace {

using Functions = LightScene::Functions;
using Type = LightFunctionType;

Brightness level(int dali)
{
    return Brightness::fromDali(dali);
}

// The id doubles as the name, which skips validation. The designated initialisers have to stay in
// the order in which Fields declares its members.
Group group(const char* id, FeatureSet features, LightParameter parameter = {})
{
    return Group(Group::Fields { .id = QString::fromLatin1(id),
        .name = GroupName::withoutValidation(QString::fromLatin1(id)),
        .supportedFeatures = std::move(features),
        .lightParameter = std::move(parameter) });
}

// Icon, id and name are fixed, so two scenes made here differ only in their scenarios.
LightScene scene(LightScene::Scenarios scenarios)
{
    return LightScene(QStringLiteral("sun"), QStringLiteral("4"),
        Name::withoutValidation(QStringLiteral("Work")), std::move(scenarios));
}

// The table tests compare functions through their texts, in list order. A difference in a field
// shows up there only if toString() writes that field.
QStringList texts(const Functions& functions)
{
    QStringList result;
    for (const LightFunction& function : functions)
        result.append(function.toString());
    return result;
}

// The sets differ in what a group can run: automatic brightness is dropped for dimmable, which has
// no lightSensing, but kept for daylight. The colour temperature rows use tunable, which adds
// wwcw.
const FeatureSet dimmable { DeviceFeature::onoff, DeviceFeature::dimmable };
const FeatureSet daylight { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::lightSensing };
const FeatureSet tunable { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::wwcw };

const LightFunction onOn = OnOffFunction { .on = true };
const LightFunction fixed200 = FixedBrightness { .brightness = level(200) };
const LightFunction fixed100 = FixedBrightness { .brightness = level(100) };
const LightFunction automatic
    = AutomaticBrightness { .nominalValue = 400, .brightness = level(254), .shutOffDelay = 30 };
const LightFunction warm = FixedColorTemperature { .colorTemperature = 3000 };
const LightFunction autoColor = AutomaticColorTemperature {};
// Both presence constants have the same function type, so in a merge one takes the place of the
// other even though their active flags are set differently.
const LightFunction presence = PresenceDetection {};
const LightFunction presenceActive = PresenceDetection { .active = true };

TEST(LightScene, CreateNewAndPlaceholder)
{
    const LightScene created = LightScene::createNew(QStringLiteral("moon"), QStringLiteral(" Night "));
    // A new scene has a placeholder id until a repository assigns a real one.
    EXPECT_EQ(created.id(), QStringLiteral("emptyId"));
    EXPECT_EQ(created.name().text(), QStringLiteral("Night"));
    EXPECT_EQ(created.iconTag(), QStringLiteral("moon"));
    EXPECT_FALSE(created.isDefault());
    EXPECT_TRUE(created.scenarios().isEmpty());
    // Names are trimmed before their length is checked, so blanks alone count as empty. The
    // longest accepted name has 32 characters.
    for (const QString& invalid : { QString(), QStringLiteral("  "), QString(33, u'x') })
        EXPECT_THROW(LightScene::createNew(QStringLiteral("moon"), invalid), DomainErrorException);
    EXPECT_NO_THROW(LightScene::createNew(QStringLiteral("moon"), QString(32, u'x')));

    // The placeholder for loading skips that check: a name of 40 characters is taken as it is.
    const LightScene loading = LightScene::createForLoading(QString(40, u'y'));
    EXPECT_EQ(loading.iconTag(), QStringLiteral("defaultIcon"));
    EXPECT_EQ(loading.name().text().size(), 40);
}

TEST(LightScene, FunctionsOfAGroupFilteredByType)
{
    const LightScene s = scene({ { QStringLiteral("g"), { presence, fixed200, onOn } } });
    EXPECT_EQ(s.functions(QStringLiteral("g")), (Functions { presence, fixed200, onOn }));
    // The filter picks functions but doesn't sort them: it lists onOff first, yet the result keeps
    // the scene's order, with brightness before on/off.
    EXPECT_EQ(
        s.functions(QStringLiteral("g"), foundation::OrderedSet<Type> { Type::onOff, Type::lightLevel }),
        (Functions { fixed200, onOn }));
    // An unknown group gives an empty list, not an error.
    EXPECT_TRUE(s.functions(QStringLiteral("other")).isEmpty());
    // An empty filter selects nothing, unlike leaving the filter out, which returns the whole
    // list.
    EXPECT_TRUE(s.functions(QStringLiteral("g"), foundation::OrderedSet<Type> {}).isEmpty());
}

// A group's start functions come out in a fixed order: on/off, colour temperature, brightness,
// then presence detection. The first three follow from the members set in the light parameter;
// presence detection is added for a group with motionSensing, although the parameter says nothing
// about it.
TEST(LightScene, AddGroupsStartsEachGroupFromItsLightParameter)
{
    const LightParameter onAt200(level(200), std::nullopt, OnState { true });
    struct Row
    {
        const char* label;
        Group group;
        Functions expected;
    };
    const std::vector<Row> rows = {
        { "on and brightness", group("g", dimmable, onAt200), { onOn, fixed200 } },
        { "with motion sensing",
            group("g",
                FeatureSet { DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::motionSensing },
                onAt200),
            { onOn, fixed200, presence } },
        { "colour temperature before brightness",
            group("g", tunable,
                LightParameter(level(100), ColorTemperature { 3000, 6500, 2700 }, OnState { false })),
            { OnOffFunction { .on = false }, warm, fixed100 } },
        { "empty parameter, no motion sensing", group("g", FeatureSet {}), {} },
    };
    for (const Row& row : rows) {
        const LightScene added = scene({}).addGroups({ row.group });
        // functions() also returns an empty list for a group without an entry, so the last row
        // proves something only if the entry is checked first. ASSERT ends the test here if it is
        // missing.
        ASSERT_TRUE(added.groupIds().contains(QStringLiteral("g"))) << row.label;
        EXPECT_EQ(texts(added.functions(QStringLiteral("g"))), texts(row.expected)) << row.label;
    }
    // Adding a group the scene already holds starts it afresh: the old automatic brightness and
    // presence detection are gone, not merged.
    const LightScene replaced = scene({ { QStringLiteral("g"), { automatic, presenceActive } } })
                                    .addGroups({ group("g", dimmable, onAt200) });
    EXPECT_EQ(replaced.functions(QStringLiteral("g")), (Functions { onOn, fixed200 }));
    // The presence function expected above is a default one, so its background light is pinned
    // here as well, with 10 minutes of follow-up time.
    EXPECT_EQ(PresenceDetection {}.baseLight, BaseLight {}) << "the default background light";
    EXPECT_EQ(BaseLight {}.followUpTime.minutes, 10);
}

// The group's features filter the given functions first. Those that remain push out conflicting
// present ones and go to the end of the list, while untouched functions keep their order. With
// fixed200 and onOn present, giving automatic to a daylight group leaves onOn, automatic.
TEST(LightScene, AddOrUpdateScenarioMergesByConflict)
{
    struct Row
    {
        const char* label;
        FeatureSet features;
        // Without a value the scene has no entry for the group at all; an empty list is an entry
        // that holds no functions.
        std::optional<Functions> present;
        Functions given;
        Functions expected;
    };
    // In the third row the dropped automatic brightness must not remove fixed200 either, so
    // features have to be checked before conflicts are resolved. In the last row the given
    // functions conflict with each other, and the later fixed200 stays.
    const std::vector<Row> rows = {
        { "automatic brightness replaces a fixed one", daylight, Functions { fixed200, onOn }, { automatic },
            { onOn, automatic } },
        { "fixed brightness replaces an automatic one", daylight, Functions { automatic, onOn }, { fixed100 },
            { onOn, fixed100 } },
        { "a function the group cannot run is dropped", dimmable, Functions { fixed200, onOn }, { automatic },
            { fixed200, onOn } },
        { "automatic colour replaces a fixed one", tunable, Functions { warm, onOn }, { autoColor },
            { onOn, autoColor } },
        { "on/off and presence drive one quantity but differ in type",
            FeatureSet { DeviceFeature::onoff, DeviceFeature::motionSensing }, Functions { presence },
            { OnOffFunction { .on = false } }, { presence, OnOffFunction { .on = false } } },
        { "a function of the same type replaces its forerunner",
            FeatureSet { DeviceFeature::onoff, DeviceFeature::motionSensing }, Functions { presence, onOn },
            { presenceActive }, { onOn, presenceActive } },
        { "group without entry", dimmable, std::nullopt, { onOn, fixed100 }, { onOn, fixed100 } },
        { "nothing kept still stores an entry", FeatureSet {}, std::nullopt, { onOn }, {} },
        { "later given functions win over earlier ones", dimmable, Functions {}, { fixed100, fixed200 },
            { fixed200 } },
    };
    for (const Row& row : rows) {
        LightScene::Scenarios scenarios;
        if (row.present)
            scenarios.insert(QStringLiteral("g"), *row.present);
        const LightScene updated = scene(scenarios).addOrUpdateScenario(group("g", row.features), row.given);
        // This tells an empty entry from a missing one, which the comparison of texts below can't
        // do. It matters for the row in which no function is kept.
        EXPECT_TRUE(updated.groupIds().contains(QStringLiteral("g"))) << row.label;
        EXPECT_EQ(texts(updated.functions(QStringLiteral("g"))), texts(row.expected)) << row.label;
    }
}

TEST(LightScene, RemoveGroupsAndTemplates)
{
    const LightScene s = scene({ { QStringLiteral("a"), { onOn } }, { QStringLiteral("b"), {} } });
    // Removing a group the scene doesn't hold gives an equal scene.
    EXPECT_EQ(s.removeGroups({ group("x", dimmable) }), s);
    // Group b stays although its list is empty, since removal goes by group id and not by content.
    EXPECT_EQ(s.removeGroups({ group("a", dimmable) }).groupIds(),
        foundation::OrderedSet<QString> { QStringLiteral("b") });

    // The template differs from the scene in icon, id, name, default flag and scenarios, so a
    // field copied by mistake would be noticed. Its scenarios are the one part that may come
    // across.
    const LightScene other(QStringLiteral("moon"), QStringLiteral("9"),
        Name::withoutValidation(QStringLiteral("Night")), { { QStringLiteral("c"), { fixed100 } } }, true);
    const LightScene copied = s.copySettingsFromTemplate(other);
    EXPECT_EQ(copied, LightScene(s.iconTag(), s.id(), s.name(), other.scenarios(), s.isDefault()));
}

TEST(LightScene, NominalValueReachesEveryAutomaticBrightnessOnly)
{
    const LightScene s
        = scene({ { QStringLiteral("a"), { onOn, automatic } }, { QStringLiteral("b"), { fixed100 } } });
    const LightScene updated = s.updateNominalValueForAutomaticBrightness(650);
    // Only the nominal value moves, from 400 to 650; brightness, shut-off delay and the on/off
    // function beside it stay as they were.
    EXPECT_EQ(updated.functions(QStringLiteral("a")),
        (Functions { onOn,
            AutomaticBrightness { .nominalValue = 650, .brightness = level(254), .shutOffDelay = 30 } }));
    EXPECT_EQ(updated.functions(QStringLiteral("b")), (Functions { fixed100 }));
    const LightScene without = scene({ { QStringLiteral("b"), { fixed100 } } });
    // With no automatic brightness in the scene the result equals the original.
    EXPECT_EQ(without.updateNominalValueForAutomaticBrightness(650), without);
}

TEST(LightScene, EqualityComparesScenariosByContent)
{
    const LightScene a = scene({ { QStringLiteral("a"), { onOn, fixed200 } }, { QStringLiteral("b"), {} } });
    const LightScene sameInOtherOrder
        = scene({ { QStringLiteral("b"), {} }, { QStringLiteral("a"), { onOn, fixed200 } } });
    EXPECT_EQ(a, sameInOtherOrder);
    // Equal scenes need equal hashes, so the hash must not depend on the order in which groups
    // were inserted.
    EXPECT_EQ(qHash(a), qHash(sameInOtherOrder));
    EXPECT_NE(a, scene({ { QStringLiteral("a"), { fixed200, onOn } }, { QStringLiteral("b"), {} } }))
        << "function order counts";
    EXPECT_NE(a, scene({ { QStringLiteral("a"), { onOn, fixed200 } } })) << "an empty entry still counts";
    // copyWith takes a set of named fields and keeps those left out, so each of these two copies
    // differs from the scene in one attribute.
    EXPECT_NE(a, a.copyWith({ .isDefault = true }));
    EXPECT_NE(a, a.copyWith({ .iconTag = QStringLiteral("moon") }));
    EXPECT_EQ(a.rename(QStringLiteral("Rest")).id(), a.id());
}

// A scene repository over an in-memory controller that records every write.
class RecordingSceneRepository : public LightSceneRepository
{
public:
    // The attempt is logged before anything can fail. The scene is taken by value, so the
    // coroutine owns it for as long as it runs.
    QCoro::Task<LightScene> create(LightScene scene) override
    {
        writes.append(QStringLiteral("create ") + scene.name().text());
        if (failCreate)
            throw DomainErrorException(DomainError::technicalError);
        // Like a controller, the fake hands out its own id and starts the scene without scenarios.
        // Whatever id and scenarios came in are dropped, so a template has to arrive through a
        // later update.
        const LightScene stored(scene.iconTag(), QString::number(nextId++), scene.name(), {});
        controller.insert(stored.id(), stored);
        co_return stored;
    }
    QCoro::Task<SceneSet> findByIds(foundation::OrderedSet<QString> ids) override
    {
        SceneSet found;
        for (const QString& id : ids) {
            // Ids without a stored scene are left out of the result and raise no error.
            if (const LightScene* scene = controller.find(id))
                found.insert(*scene);
        }
        co_return found;
    }
    // Only the updated scene is used; the first argument, the scene before the change, is ignored.
    // The log entry holds the id and the number of group entries, such as "update 20 1".
    QCoro::Task<LightScene> applyChangedAttributes(LightScene, LightScene updated) override
    {
        writes.append(
            QStringLiteral("update ") + updated.id() + u' ' + QString::number(updated.scenarios().size()));
        // The failure comes after the log entry but before the insert, so the attempt can be seen
        // while the stored scene stays unchanged.
        if (failUpdate)
            throw DomainErrorException(DomainError::technicalError);
        controller.insert(updated.id(), updated);
        co_return updated;
    }
    QCoro::Task<SceneSet> findAll() override { co_return SceneSet(controller.values()); }
    // Deletion does nothing here, and the three lookups after count() return empty results
    // whatever is stored.
    QCoro::Task<> deleteById(QString) override { co_return; }
    QCoro::Task<int> count() override { co_return static_cast<int>(controller.size()); }
    QCoro::Task<SceneSet> findByGroupIds(foundation::OrderedSet<QString>) override { co_return SceneSet {}; }
    QCoro::Task<SceneNames> findNamesByIds(foundation::OrderedSet<QString>) override
    {
        co_return SceneNames {};
    }
    QCoro::Task<std::optional<QString>> findLastTriggeredSceneId() override { co_return std::nullopt; }

    // The stored scenes by id; tests read this directly to see what a service call has left
    // behind.
    foundation::OrderedMap<QString, LightScene> controller;
    QStringList writes;
    // The first scene created gets id "20", which differs from the ids "4" and "9" used for scenes
    // built by hand.
    int nextId = 20;
    bool failCreate = false;
    bool failUpdate = false;
};

// GoogleTest builds a new fixture for each test, so the log, the stored scenes and the id counter
// start fresh. The repository is declared before the service because members are initialised in
// that order and the service is given the pointer.
class SceneCreation : public testing::Test
{
protected:
    std::shared_ptr<RecordingSceneRepository> repository = std::make_shared<RecordingSceneRepository>();
    LightSceneCreateService service { repository };
    const LightScene sceneTemplate { QStringLiteral("moon"), QStringLiteral("9"),
        Name::withoutValidation(QStringLiteral("Night")), { { QStringLiteral("g"), { onOn, fixed100 } } } };
};

TEST_F(SceneCreation, WithoutTemplateOnlyCreates)
{
    const auto outcome = test::runTask(service.createScene(QStringLiteral("sun"), QStringLiteral("Day")));
    // This passes on an error from the coroutine, so a failed creation ends the test before the
    // value is read.
    outcome.rethrow();
    EXPECT_EQ(repository->writes, QStringList({ QStringLiteral("create Day") }));
    EXPECT_EQ(outcome.value->id(), QStringLiteral("20"));
}

TEST_F(SceneCreation, WithTemplateCopiesItsSettingsIntoTheNewScene)
{
    const auto outcome
        = test::runTask(service.createScene(QStringLiteral("sun"), QStringLiteral("Day"), sceneTemplate));
    outcome.rethrow();
    // The order matters: the update needs the id that the create step returned. Its trailing 1 is
    // the template's single group entry.
    EXPECT_EQ(
        repository->writes, QStringList({ QStringLiteral("create Day"), QStringLiteral("update 20 1") }));
    EXPECT_EQ(*outcome.value, repository->controller.at(QStringLiteral("20")));
    EXPECT_EQ(outcome.value->scenarios(), sceneTemplate.scenarios());
    // The icon comes from the call, not from the template, which has "moon".
    EXPECT_EQ(outcome.value->iconTag(), QStringLiteral("sun"));
}

// The name is one character too long. It has to be rejected before the repository is called, or an
// unusable scene would be left behind.
TEST_F(SceneCreation, AnInvalidNameWritesNothing)
{
    const auto outcome
        = test::runTask(service.createScene(QStringLiteral("sun"), QString(33, u'a'), sceneTemplate));
    // Without this check the try block below would pass silently if nothing were thrown.
    ASSERT_TRUE(outcome.threw());
    try {
        outcome.rethrow();
    } catch (const DomainErrorException& error) {
        EXPECT_EQ(error.error(), DomainError::nameValidation);
    }
    EXPECT_TRUE(repository->writes.isEmpty());
}

// The two writes are not one transaction: when the update fails, the caller gets the error but the
// scene from the first step stays stored, without scenarios.
TEST_F(SceneCreation, AFailedTemplateStepLeavesTheSceneCreated)
{
    repository->failUpdate = true;
    const auto outcome
        = test::runTask(service.createScene(QStringLiteral("sun"), QStringLiteral("Day"), sceneTemplate));
    EXPECT_THROW(outcome.rethrow(), DomainErrorException);
    // ASSERT keeps the next line from looking up a scene that isn't there.
    ASSERT_TRUE(repository->controller.contains(QStringLiteral("20")));
    EXPECT_TRUE(repository->controller.at(QStringLiteral("20")).scenarios().isEmpty());
}

} // namespace
} // namespace domain
