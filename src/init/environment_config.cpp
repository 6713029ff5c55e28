#include "init/environment_config.h"

#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/building_structure/building_factory/building_factory.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/preferences.h"
#include "foundation/async/system_clock.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/platform_adapters/host_platform_info.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "init/administration_module.h"
#include "init/aggregated_group_module.h"
#include "init/backup_and_report_module.h"
#include "init/building_structure_module.h"
#include "init/cloud_module.h"
#include "init/configuration_migration_module.h"
#include "init/connection_module.h"
#include "init/device_assignment_module.h"
#include "init/device_interface_module.h"
#include "init/device_management_module.h"
#include "init/device_repositories_module.h"
#include "init/event_bus_module.h"
#include "init/event_management_module.h"
#include "init/firmware_module.h"
#include "init/floor_plan_module.h"
#include "init/group_and_scene_module.h"
#include "init/information_module.h"
#include "init/input_and_schedule_module.h"
#include "init/light_management_rest_module.h"
#include "init/light_management_state_module.h"
#include "init/light_plan_import_and_report_module.h"
#include "init/platform_adapters_module.h"
#include "init/registration_order.h"
#include "init/scene_management_module.h"
#include "init/session_module.h"
#include "init/structure_state_module.h"
#include "init/system_rest_module.h"
#include "init/system_state_module.h"
#include "init/transport_module.h"
#include "misc/logger.h"
#include "misc/uuid_service.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"

namespace init {

QCoro::Task<> initGetIt(
    foundation::ServiceLocator& registry, RegisterSharedPreferencesModule preferencesModule)
{
    const RegisterEventBusModule eventBusModule;
    co_await registry.registerSingletonAsync<infra::PreferenceStore>(preferencesModule.preferenceStore());
    registry.registerSingleton<foundation::UuidService>(
        [] { return std::make_shared<foundation::UuidService>(); });
    registry.registerSingleton<foundation::EventBus>([&eventBusModule] { return eventBusModule.eventBus(); });
    registry.registerSingleton<ui::OmDialogs>([] { return std::make_shared<ui::OmDialogs>(); });

    auto* locator = &registry;
    registry.registerLazySingleton<domain::Preferences>(
        [locator] { return std::make_shared<infra::SharedPrefs>(locator->get<infra::PreferenceStore>()); });
    registry.registerLazySingleton<domain::PlatformInfo>(
        [] { return std::make_shared<infra::HostPlatformInfo>(); });
    registry.registerLazySingleton<foundation::Clock>(
        [] { return std::make_shared<foundation::SystemClock>(); });
    // The process's one logger, which the registry hands out but never owns.
    registry.registerLazySingleton<foundation::ZaVorovo>([] {
        return std::shared_ptr<foundation::ZaVorovo>(&foundation::ZaVorovo::instance(), [](auto*) {});
    });
    registerPlatformAdapters(registry);
    registerTransport(registry);
    registerRootRestClients(registry);
    registerRootSystemRestClients(registry);
    registerStoredCredentials(registry);
    registerSystemClients(registry);
    registerConnectionServices(registry);
    registerCloud(registry);
    registerFirmware(registry);
    registerFloorPlan(registry);
    registerBuildingStructure(registry);
    registerBasicSwitchService(registry);
    registerDeviceScanInformation(registry);
    registerRootMigrations(registry);
    registerRootGroupServices(registry);
    registerRootHclDefaultCurve(registry);
    registerBackupAndReport(registry);
    registerLightPlanImportAndReport(registry);
    registry.registerFactory<app::ScopeService>(
        [locator] { return std::make_shared<app::ScopeService>(*locator, initLoggedInScope); });
    registerSystemStateHolders(registry);
    registerInformationStateHolders(registry);
    registerSessionStateHolders(registry);
    registerAdministrationStateHolders(registry);
    registerRootLightManagementStateHolders(registry);
    registerRootLiveInputEvents(registry);
    registerRootInputScreens(registry);
    registerRootScheduleStateHolders(registry);
    registerRootStructureStateHolders(registry);
    registerRootSceneStateHolders(registry);
    registerRootDeviceAssignmentStateHolders(registry);
    registry.orderTopScope(rootRegistrationRank);
}

void initLoggedInScope(foundation::ServiceLocator& registry)
{
    registry.pushNewScope(app::ScopeService::loggedInScopeName());
    registerLoggedInBackup(registry);
    registerEventManagement(registry);
    registerLoggedInRestClients(registry);
    registerLoggedInStructureClient(registry);
    registerLoggedInMigrationAdapter(registry);
    registerLoggedInAggregatedGroups(registry);
    registerLoggedInStructureNotifierAndLocation(registry);
    registerLoggedInDeviceTypeInfos(registry);
    registerLoggedInBuildingsAndSchedules(registry);
    registerLoggedInDeviceRepositories(registry);
    registerLoggedInScenes(registry);
    registerLoggedInGroups(registry);
    registerLoggedInFloorPlan(registry);
    registerLoggedInSessionStateHolders(registry);
    registerLoggedInAdministrationStateHolders(registry);
    registerLoggedInLightManagementStateHolders(registry);
    registerLoggedInInputStateHolders(registry);
    registerLoggedInDeviceInterfaces(registry);
    registerLoggedInDeviceManagementStateHolders(registry);
    registerLoggedInSceneStateHolders(registry);
    auto* locator = &registry;
    registry.registerLazySingleton<ui::OmConnectionErrorDialogs>(
        [locator] { return std::make_shared<ui::OmConnectionErrorDialogs>(locator->get<ui::OmDialogs>()); });
    registry.registerLazySingleton<domain::BuildingFactory>([locator] {
        return std::make_shared<domain::BuildingFactory>(locator->get<foundation::UuidService>());
    });
    // The tables' order: the listing's and, reversed, the order of disposal at the drop.
    registry.orderTopScope(loggedInRegistrationRank);
}

} // namespace init
