#include "application/floor_plan/logged_in_floor_plan_service.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/building_structure/dxf_import/file_import_task_scanner.h"
#include "domain/light_management/device_types/device_type_info_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/location/location_service.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "infrastructure/light_management/building_structure/rest_building_repository.h"
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"
#include "infrastructure/light_management/location/rest_location_service.h"
#include "infrastructure/light_management/schedule/rest_schedule_repository.h"
#include "support/initialized_registry.h"

namespace {

class BuildingStructureRegistrations : public test::InitializedRegistry
{
protected:
    void logOut()
    {
        ASSERT_FALSE(test::runTask(registry.dropScope(app::ScopeService::loggedInScopeName())).threw());
    }
};

// One repository of each per login, disposed at its end; a new login builds new ones.
TEST_F(BuildingStructureRegistrations, RepositoriesBelongToOneLogin)
{
    EXPECT_FALSE(registry.isRegistered<domain::BuildingRepository>());
    init::initLoggedInScope(registry);

    const auto buildings = registry.get<domain::BuildingRepository>();
    const auto schedules = registry.get<domain::ScheduleRepository>();
    const auto location = registry.get<domain::LocationService>();
    const auto notifier = registry.get<app::StructureNotifier>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestBuildingRepository>(buildings), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestScheduleRepository>(schedules), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestLocationService>(location), nullptr);
    EXPECT_EQ(registry.get<domain::BuildingRepository>(), buildings);
    EXPECT_EQ(location->state().sunsetMax(), foundation::Time(0, 0));
    const auto loader = registry.get<domain::QuorvaneInitialConfigurationLoader>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::ShowChildrenConfigurationLoader>(loader), nullptr);
    EXPECT_NE(registry.get<domain::QuorvaneInitialConfigurationLoader>(), loader);

    logOut();

    EXPECT_TRUE(buildings->isDisposed());
    EXPECT_TRUE(schedules->isDisposed());
    EXPECT_TRUE(location->isDisposed());
    EXPECT_TRUE(notifier->isDisposed());
    EXPECT_FALSE(registry.isRegistered<domain::BuildingRepository>());

    init::initLoggedInScope(registry);
    EXPECT_NE(registry.get<domain::BuildingRepository>(), buildings);
    EXPECT_TRUE(registry.get<domain::BuildingRepository>()->state().isEmpty());
}

// While a login runs, every request for the floor-plan service gets the session's, which follows the
// session's repositories; afterwards the root one answers again, the same object as before.
TEST_F(BuildingStructureRegistrations, TheSessionsFloorPlanServiceShadowsTheRootOne)
{
    const auto root = registry.get<app::FloorPlanService>();
    init::initLoggedInScope(registry);

    const auto session = registry.get<app::FloorPlanService>();
    EXPECT_NE(std::dynamic_pointer_cast<app::LoggedInFloorPlanService>(session), nullptr);
    EXPECT_EQ(registry.get<app::FloorPlanService>(), session);
    const auto relations = registry.get<domain::StructureGroupRelations>();
    EXPECT_EQ(registry.get<domain::StructureGroupRelations>(), relations);
    const auto groups = registry.get<domain::GroupRepository>();

    logOut();

    EXPECT_TRUE(session->isDisposed());
    EXPECT_TRUE(relations->isDisposed());
    EXPECT_TRUE(groups->isDisposed());
    EXPECT_FALSE(root->isDisposed());
    EXPECT_EQ(registry.get<app::FloorPlanService>(), root);
    EXPECT_FALSE(registry.isRegistered<domain::StructureGroupRelations>());
}

// The converter takes the repositories of the running login, so it is built only during one.
TEST_F(BuildingStructureRegistrations, TheConverterNeedsALogin)
{
    EXPECT_ANY_THROW(registry.get<infra::BuildingProjectConverter>());
    init::initLoggedInScope(registry);
    EXPECT_NE(
        registry.get<infra::BuildingProjectConverter>(), registry.get<infra::BuildingProjectConverter>());
}

TEST_F(BuildingStructureRegistrations, TheRootScannerImportsAPlan)
{
    const auto scanner = registry.get<domain::FileImportTaskScanner>();
    const auto tasks = test::runTask(
        scanner->identifyImportTasksFromPaths({ QStringLiteral(DXF_FIXTURES "/plans/room_names.dxf") }));
    ASSERT_FALSE(tasks.threw());
    ASSERT_EQ(tasks.value->size(), 1u);

    const auto result = test::runTask(tasks.value->front()->run());
    ASSERT_FALSE(result.threw());
    EXPECT_FALSE(result.value->rooms.isEmpty());
}

} // namespace
