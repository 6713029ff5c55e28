#include "init/administration_module.h"

#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/backup/backup_import_cubit.h"
#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"
#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_copy_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"
#include "application/quorvane_system/location/location_cubit.h"
#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/backup/backup_configuration_adapter.h"
#include "domain/light_management/location/location_service.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/position_source.h"
#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"
#include "domain/quorvane_system/migration/configuration_migration_adapter.h"
#include "domain/quorvane_system/network_settings/network_settings_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

namespace init {

void registerAdministrationStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::FirmwareDownloadCubit>([locator] {
        return std::make_shared<app::FirmwareDownloadCubit>(
            locator->get<domain::QuorvaneFirmwareDownloadService>());
    });
    registry.registerFactory<app::FirmwareCopyCubit>([locator] {
        return std::make_shared<app::FirmwareCopyCubit>(
            locator->get<domain::QuorvaneFirmwareUpdateAdapter>());
    });
    registry.registerFactory<app::QuorvaneConfigurationResetCubit>([locator] {
        return std::make_shared<app::QuorvaneConfigurationResetCubit>(
            locator->get<domain::QuorvaneManagementService>());
    });
    registry.registerFactory<app::LocationCubit>([locator] {
        return std::make_shared<app::LocationCubit>(locator->get<domain::LocationService>(),
            locator->get<infra::LocationPermissionInvoker>(), locator->get<domain::PositionSource>());
    });
    registry.registerFactory<app::GetUsersCubit>([locator] {
        return std::make_shared<app::GetUsersCubit>(
            locator->get<domain::UserRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::UserManagementCubit>([locator] {
        return std::make_shared<app::UserManagementCubit>(
            locator->get<domain::UserRepository>(), locator->get<foundation::EventBus>());
    });
    // The backup adapter comes from the scope of the login that asks for a holder.
    registry.registerFactory<app::BackupExportCubit>([locator] {
        return std::make_shared<app::BackupExportCubit>(locator->get<domain::BackupConfigurationAdapter>());
    });
    registry.registerFactory<app::BackupImportCubit>([locator] {
        return std::make_shared<app::BackupImportCubit>(
            locator->get<domain::BackupConfigurationAdapter>(), locator->get<domain::FilePicker>());
    });
}

void registerLoggedInAdministrationStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::NetworkSettingsCubit>([locator] {
        return std::make_shared<app::NetworkSettingsCubit>(
            locator->get<domain::NetworkSettingsAdapter>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::ConfigurationMigrationCubit>([locator] {
        return std::make_shared<app::ConfigurationMigrationCubit>(
            app::ConfigurationMigrationCubit::Dependencies {
                locator->get<infra::ISystemRestApi>(),
                locator->get<infra::StructureDatabaseMigration>(),
                locator->get<domain::ConfigurationMigrationAdapter>(),
                locator->get<domain::Quorvane>(),
            });
    });
    registry.registerFactory<app::FirmwareUpdateCubit>([locator] {
        return std::make_shared<app::FirmwareUpdateCubit>(
            locator->get<domain::QuorvaneFirmwareUpdateService>());
    });
}

} // namespace init
