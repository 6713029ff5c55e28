#pragma once

#include "domain/quorvane_system/migration/base_migration.h"
#include "domain/quorvane_system/migration/configuration_migration_adapter.h"

#include <QList>

#include <memory>

namespace infra {

class BasicLightingMigration;
class HclMigration;
class StructureDatabaseMigration;

// Runs the migrations in a fixed order: structure database, HCL sequencers, basic lighting.
class RestConfigurationMigrationAdapter : public domain::ConfigurationMigrationAdapter
{
public:
    RestConfigurationMigrationAdapter(std::shared_ptr<HclMigration> hclMigration,
        std::shared_ptr<BasicLightingMigration> basicLightingMigration,
        std::shared_ptr<StructureDatabaseMigration> structureDatabaseMigration);

    // Asks every migration, one after another; the first answer that requires a migration stands, except
    // that a loss of time-dependent basic lighting from any migration wins.
    QCoro::Task<domain::MigrationRequireInformation> getRequiredMigration() override;
    QCoro::Task<> executeMigration() override;

private:
    QList<std::shared_ptr<domain::BaseMigration>> m_migrations;
};

} // namespace infra
