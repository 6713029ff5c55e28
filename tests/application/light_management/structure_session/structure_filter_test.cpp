#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/post_call.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "structure_session_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;
using test::light_management::idsOf;
using test::light_management::StructureSessionFixture;

QString entityIds(const auto& entities)
{
    return idsOf(entities, [](const auto& entity) { return entity.id(); });
}

// A physical device by its logical ids: "l4+l5".
QString deviceIds(const domain::PhysicalDeviceSet& devices)
{
    return idsOf(devices, [](const domain::PhysicalDeviceValue& device) {
        return QStringList(
            device->logicalDeviceIds().values().begin(), device->logicalDeviceIds().values().end())
            .join(u'+');
    });
}

domain::Schedule scheduleCalling(const char* id, const char* sceneId)
{
    const domain::ScheduleEntry entry(
        domain::ScheduleEvent::absoluteTime(foundation::Time(7, 0), { domain::Weekday::mon }),
        domain::ScheduleOutput::singleScene(QString::fromLatin1(sceneId), QString()));
    return domain::Schedule(
        domain::Name::withoutValidation(QString::fromLatin1(id)), QString::fromLatin1(id), true, { entry });
}

// The controller's scenes, noting for each read by groups whether it began in a turn of posted calls.
class TurnNotingSceneRepository : public infra::RestLightSceneRepository
{
public:
    using RestLightSceneRepository::RestLightSceneRepository;

    QCoro::Task<SceneSet> findByGroupIds(foundation::OrderedSet<QString> groupIds) override
    {
        inPostedTurn.append(foundation::postedTurnElapsed().has_value());
        return RestLightSceneRepository::findByGroupIds(std::move(groupIds));
    }

    QList<bool> inPostedTurn;
};

class StructureFilterTest : public StructureSessionFixture
{
protected:
    explicit StructureFilterTest(bool apex = false, QStringList floorsWithoutOutlines = {})
        : StructureSessionFixture(apex, std::move(floorsWithoutOutlines))
    {
    }

    void select(std::shared_ptr<app::StructureFilterCubit> filter, const char* id)
    {
        const auto selected = runTask(filter->selectStructure(QString::fromLatin1(id)));
        ASSERT_TRUE(selected.finished && !selected.threw());
        settle();
    }

    foundation::OrderedSet<domain::Group> groups() { return get<domain::GroupRepository>()->state(); }
    foundation::OrderedSet<domain::LightScene> scenes()
    {
        auto all = *runTask(get<domain::LightSceneRepository>()->findAll()).value;
        // A scene that sets no group.
        all.insert(domain::LightScene(
            QString(), QStringLiteral("sc9"), domain::Name::withoutValidation(u"New"_qs), {}));
        return all;
    }
    foundation::OrderedSet<app::SceneState> sceneStates()
    {
        foundation::OrderedSet<app::SceneState> rows;
        for (const domain::LightScene& scene : scenes())
            rows.insert(app::SceneState { scene, false });
        return rows;
    }
    domain::PhysicalDeviceSet physicalDevices()
    {
        return *runTask(get<domain::PhysicalDeviceRepository>()->findAll()).value;
    }
    app::GetLightsLoaded lights()
    {
        app::GetLightsLoaded loaded;
        for (const domain::LogicalDeviceValue& device : get<domain::LogicalDeviceRepository>()->state()) {
            if (const auto* light = device.as<domain::Light>())
                loaded.dimmableLights.insert(*light);
        }
        return loaded;
    }
};

class ApexStructureFilterTest : public StructureFilterTest
{
protected:
    ApexStructureFilterTest()
        : StructureFilterTest(true, { QStringLiteral("f1") })
    {
    }
};

// The notifier names the floor before the filtered state arrives, so the plan follows at once.
TEST_F(ApexStructureFilterTest, OpensTheFirstFloorWithOutlinesByItself)
{
    const auto filter = watchedFilter();
    settle();

    EXPECT_EQ(stateLines(),
        QStringList({ "notifier: -/- plan", "notifier: f2/f2 plan", "filter: none | plan | first",
            "filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | plan" }));
    EXPECT_TRUE(filter->shouldShowViewToggle());
    EXPECT_TRUE(filter->showingFloorPlan());
    EXPECT_TRUE(filter->state().canDrawFloorPlan());
}

TEST_F(StructureFilterTest, WithoutApexThereIsNoToggleAndNoPlanOpensByItself)
{
    const auto filter = watchedFilter();
    settle();

    EXPECT_EQ(log.lines(), QStringList({ "filter: none | lists | first" }));
    EXPECT_FALSE(filter->shouldShowViewToggle());
    EXPECT_FALSE(filter->showingFloorPlan());
}

// A selection narrows every list to what its rooms hold: a room alone or all rooms of a floor, the groups
// with a device there, the scenes setting those groups (a scene setting none never passes), the physical
// devices with any logical id there, and the schedules calling a filtered scene.
TEST_F(StructureFilterTest, ASelectionNarrowsEveryList)
{
    const struct
    {
        const char* id;
        const char* line;
        const char* name;
        const char* floorName;
        const char* groups;
        const char* scenes;
        const char* devices;
        const char* lights;
        const char* groupRows;
        const char* schedules;
    } cases[] = {
        { "r3", "r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists", "Corridor", "First floor",
            "g2", "sc1 sc2", "l4+l5", "l4", "", "ss1" },
        { "f1",
            "r1 r2 | groups g1 g2 g3 | scenes sc1 sc2 sc3 | devices l1 ms2 s11 l2 ls12 | lights l1 l2 | "
            "lists",
            "Ground floor", "Ground floor", "g1 g2 g3", "sc1 sc2 sc3",
            "l1 l2 ms1+ms2 ls1+ls12 s1+s11+s12+s13", "l1 l2", "g1", "ss1 ss2" },
    };
    const auto filter = watchedFilter();
    settle();
    const domain::Group office = *get<domain::GroupRepository>()->getById(QStringLiteral("g1"));
    const QList<app::GroupState> rows = { app::GroupState { office.name(), office, false },
        app::GroupState { domain::Name::withoutValidation(u"Loading"_qs), std::nullopt, false } };
    const QList<domain::Schedule> schedules
        = { scheduleCalling("ss1", "sc2"), scheduleCalling("ss2", "sc3") };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        select(filter, row.id);

        EXPECT_EQ(filterLines().constLast(), QStringLiteral("filter: ") + QString::fromLatin1(row.line));
        EXPECT_EQ(filter->selectedStructureName(), QString::fromLatin1(row.name));
        EXPECT_EQ(filter->selectedFloorName(), QString::fromLatin1(row.floorName));
        EXPECT_EQ(entityIds(filter->filterGroups(groups())), QString::fromLatin1(row.groups));
        EXPECT_EQ(entityIds(filter->filterLightScenes(scenes())), QString::fromLatin1(row.scenes));
        EXPECT_EQ(idsOf(filter->filterSceneStates(sceneStates()),
                      [](const app::SceneState& state) { return state.scene.id(); }),
            QString::fromLatin1(row.scenes));
        EXPECT_EQ(
            deviceIds(filter->filterPhysicalDevices(physicalDevices())), QString::fromLatin1(row.devices));
        EXPECT_EQ(
            entityIds(filter->filterLightsState(lights()).dimmableLights), QString::fromLatin1(row.lights));
        EXPECT_EQ(idsOf(filter->filterGroupStates(rows),
                      [](const app::GroupState& state) { return state.group->id(); }),
            QString::fromLatin1(row.groupRows));
        QList<app::GroupState> keptRows;
        for (const qsizetype place : filter->keptGroupStates(rows))
            keptRows.append(rows.at(place));
        EXPECT_EQ(idsOf(keptRows, [](const app::GroupState& state) { return state.group->id(); }),
            QString::fromLatin1(row.groupRows));
        EXPECT_EQ(entityIds(filter->filterSchedules(schedules)), QString::fromLatin1(row.schedules));
    }
}

// Without a selection each operation hands back what it was given, without a copy.
TEST_F(StructureFilterTest, WithoutASelectionEveryListPassesUntouched)
{
    const auto filter = watchedFilter();
    settle();
    auto allGroups = groups();
    auto allScenes = scenes();
    auto sceneRows = sceneStates();
    auto devices = physicalDevices();
    auto loaded = lights();
    const QList<app::GroupState> rows = { app::GroupState {} };
    const QList<domain::Schedule> schedules = { scheduleCalling("ss1", "sc2") };
    const auto* groupData = allGroups.values().data();
    const auto* sceneData = allScenes.values().data();
    const auto* sceneRowData = sceneRows.values().data();
    const auto* deviceData = devices.values().data();
    const auto* lightData = loaded.dimmableLights.values().data();

    EXPECT_EQ(filter->filterGroups(std::move(allGroups)).values().data(), groupData);
    EXPECT_EQ(filter->filterLightScenes(std::move(allScenes)).values().data(), sceneData);
    EXPECT_EQ(filter->filterSceneStates(std::move(sceneRows)).values().data(), sceneRowData);
    EXPECT_EQ(filter->filterPhysicalDevices(std::move(devices)).values().data(), deviceData);
    EXPECT_EQ(filter->filterLightsState(std::move(loaded)).dimmableLights.values().data(), lightData);
    EXPECT_EQ(filter->filterGroupStates(rows).constData(), rows.constData());
    EXPECT_EQ(filter->keptGroupStates(rows), QList<qsizetype> { 0 });
    EXPECT_EQ(filter->filterSchedules(schedules).constData(), schedules.constData());
}

// A building, a device position or an unknown id selects nothing and asks the controller nothing.
TEST_F(StructureFilterTest, AnIdOfNoFloorOrRoomChangesNothing)
{
    const auto filter = watchedFilter();
    settle();
    select(filter, "r3");
    log.take();

    for (const char* id : { "b1", "dp5", "nowhere" }) {
        SCOPED_TRACE(id);
        select(filter, id);
        EXPECT_EQ(log.lines(), QStringList());
        EXPECT_EQ(filter->state().selectedStructureId, QStringLiteral("r3"));
    }
}

// A selection made in a tap's or a timer's turn reads in a turn of posted calls: only there do the sliced
// reads of a large installation count the whole turn and give way in time; in the caller's turn each sliced
// loop counted only its own time, and together they made one long turn.
TEST_F(StructureFilterTest, ASelectionReadsInATurnOfPostedCalls)
{
    registry.unregister<domain::LightSceneRepository>();
    const auto scenes = std::make_shared<TurnNotingSceneRepository>(get<infra::ISceneRestApi>(),
        get<infra::IGroupRestApi>(), get<infra::ITaskModuleRestApi>(), get<infra::AggregatedGroupMapping>());
    registry.registerLazySingleton<domain::LightSceneRepository>([scenes] { return scenes; });
    const auto filter = watchedFilter();
    settle();

    select(filter, "r3");

    EXPECT_EQ(scenes->inPostedTurn, QList<bool> { true });
    EXPECT_EQ(filterLines().constLast(),
        QStringLiteral("filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists"));
}

// Two selections started in one step: the earlier one's reads end later or sooner, but only the latest
// selection is published.
TEST_F(StructureFilterTest, TheLatestSelectionWins)
{
    const auto filter = watchedFilter();
    settle();
    log.take();

    auto first = filter->selectStructure(QStringLiteral("r1"));
    auto second = filter->selectStructure(QStringLiteral("r3"));
    runTask(std::move(second));
    runTask(std::move(first));
    settle();

    EXPECT_EQ(notifierLines(), QStringList({ "notifier: f1/r1 lists", "notifier: f2/r3 lists" }));
    EXPECT_EQ(filterLines(),
        QStringList({ "filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists" }));
}

// A rename of the selected room keeps the selection; a read that fails in the run after a publication
// keeps the previous state and is logged; deleting the selected room drops the selection at the next
// publication.
TEST_F(StructureFilterTest, PublicationsRunTheFilterAgain)
{
    const auto filter = watchedFilter();
    settle();
    select(filter, "r3");
    log.take();
    const test::LogCapture captured;

    renameRoomOnController("r3", "Hall");
    reloadBuildings();
    settle();
    EXPECT_EQ(filter->selectedStructureName(), QStringLiteral("Hall"));
    const QString selected = filterLines().value(0);
    EXPECT_EQ(
        selected, QStringLiteral("filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists"));

    get<infra::IDeviceRestApi>()->invalidateAll();
    controller->failFirst("GET", QStringLiteral("rest/mods/dali/interfaces\\?showChildren"), 500);
    renameRoomOnController("r3", "Long hall");
    reloadBuildings();
    settle();
    EXPECT_EQ(filterLines(), QStringList({ selected }));
    EXPECT_EQ(filter->state().rooms->begin()->name().text(), QStringLiteral("Hall"));
    EXPECT_FALSE(captured.lines.filter(QStringLiteral("structure filter failed")).isEmpty());

    removeRoomOnController("r3");
    reloadBuildings();
    settle();
    EXPECT_EQ(stateLines().mid(1), QStringList({ "notifier: -/- lists", "filter: none | lists" }));
}

// Renaming the building leaves the selected rooms and their groups as they are: the filter reads neither
// the scenes nor the devices again (on a large installation, the scenes of hundreds of groups).
TEST_F(StructureFilterTest, ABuildingRenameReadsNothingAgain)
{
    const auto filter = watchedFilter();
    settle();
    select(filter, "r3");
    get<infra::IDeviceRestApi>()->invalidateAll();
    log.take();

    const auto renaming = runTask(
        get<domain::BuildingRepository>()->handleUpdate(u"b1"_qs, [](const domain::Building& building) {
            return building.copyWith({ .name = domain::Name::withoutValidation(u"Renamed"_qs) });
        }));
    ASSERT_TRUE(renaming.finished && !renaming.threw());
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("request: GET rest/mods")), QStringList());
    EXPECT_EQ(filterLines(), QStringList());
    EXPECT_EQ(test::light_management::filterLine(filter->state()),
        QStringLiteral("r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists"));
}

// A group that gains a device of the selected room joins the filter, though the rooms stayed as they were.
TEST_F(StructureFilterTest, AGroupGainingADeviceOfTheSelectionJoinsIt)
{
    const auto filter = watchedFilter();
    settle();
    select(filter, "r3");
    const auto repository = get<domain::GroupRepository>();
    foundation::OrderedSet<domain::Group> changed;
    for (const domain::Group& group : repository->state()) {
        domain::Group::Ids lights = group.lightIds();
        if (group.id() == QStringLiteral("g1"))
            lights.insert(QStringLiteral("l4"));
        changed.insert(group.copyWith({ .newLightIds = lights }));
    }

    repository->setState(changed);
    settle();

    EXPECT_EQ(test::light_management::filterLine(filter->state()),
        QStringLiteral("r3 | groups g1 g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists"));
}

} // namespace

namespace {

// A room without an outline turns the plan off, and later selections keep the lists until the view is
// switched again; switching it on while the selection has no outline opens the first floor with outlines.
TEST_F(ApexStructureFilterTest, ThePlanFollowsOutlinesAndTheToggle)
{
    const auto filter = watchedFilter();
    settle();
    log.take();

    select(filter, "r1");
    select(filter, "r3");
    filter->isFloorPlanVisible(true);
    settle();
    select(filter, "r1");
    filter->isFloorPlanVisible(true);
    settle();
    filter->isFloorPlanVisible(false);
    settle();

    EXPECT_EQ(stateLines(),
        QStringList({ "notifier: f1/r1 lists",
            "filter: r1 | groups g1 g2 | scenes sc1 sc2 | devices l1 ms2 s11 | lights l1 | lists",
            "notifier: f2/r3 lists",
            "filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists",
            "notifier: f2/r3 plan", "filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | plan",
            "notifier: f1/r1 lists",
            "filter: r1 | groups g1 g2 | scenes sc1 sc2 | devices l1 ms2 s11 | lights l1 | lists",
            "notifier: f1/r1 plan", "notifier: f2/f2 plan",
            "filter: r1 | groups g1 g2 | scenes sc1 sc2 | devices l1 ms2 s11 | lights l1 | plan",
            "filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | plan",
            "notifier: f2/f2 lists",
            "filter: r3 | groups g2 | scenes sc1 sc2 | devices l4 | lights l4 | lists" }));
}

class OutlineFreeStructureFilterTest : public StructureFilterTest
{
protected:
    OutlineFreeStructureFilterTest()
        : StructureFilterTest(true, { QStringLiteral("f1"), QStringLiteral("f2") })
    {
    }
};

// Without any outline the plan opens nowhere: switching it on sets the flag and selects nothing.
TEST_F(OutlineFreeStructureFilterTest, TheToggleSelectsNothingWithoutOutlines)
{
    const auto filter = watchedFilter();
    settle();
    filter->isFloorPlanVisible(false);
    filter->isFloorPlanVisible(true);
    settle();

    EXPECT_EQ(stateLines(),
        QStringList({ "notifier: -/- plan", "filter: none | plan | first | no geometry",
            "notifier: -/- lists", "notifier: -/- plan", "filter: none | lists | first | no geometry",
            "filter: none | plan | first | no geometry" }));
    EXPECT_FALSE(filter->shouldShowViewToggle());
}

} // namespace
