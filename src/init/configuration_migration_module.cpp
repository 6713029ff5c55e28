#include "init/configuration_migration_module.h"

#include "foundation/registry/service_locator.h"
#include "infrastructure/configuration_migration/basic_lighting_migration.h"
#include "infrastructure/configuration_migration/hcl_migration.h"
#include "infrastructure/configuration_migration/rest_configuration_migration_adapter.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"

namespace init {

void registerRootMigrations(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<infra::StructureDatabaseMigration>([locator] {
        return std::make_shared<infra::StructureDatabaseMigration>(
            locator->get<infra::IDbMigrationRestApi>(), *locator->get<domain::Quorvane>());
    });
    registry.registerFactory<infra::HclMigration>([locator] {
        return std::make_shared<infra::HclMigration>(locator->get<infra::ITaskModuleRestApi>());
    });
    registry.registerFactory<infra::BasicLightingMigration>([locator] {
        return std::make_shared<infra::BasicLightingMigration>(locator->get<infra::ITaskModuleRestApi>());
    });
}

void registerLoggedInMigrationAdapter(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<domain::ConfigurationMigrationAdapter>([locator] {
        return std::make_shared<infra::RestConfigurationMigrationAdapter>(locator->get<infra::HclMigration>(),
            locator->get<infra::BasicLightingMigration>(), locator->get<infra::StructureDatabaseMigration>());
    });
}

} // namespace init
