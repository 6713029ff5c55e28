/*
 * Presents several migrations to the domain as one. Both methods walk the same list in order and
 * await each step before the next, so a later migration sees what the earlier ones left behind. An
 * exception from one ends the walk.
 */
#include "infrastructure/configuration_migration/rest_configuration_migration_adapter.h"

#include "infrastructure/configuration_migration/basic_lighting_migration.h"
#include "infrastructure/configuration_migration/hcl_migration.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"

namespace infra {

using domain::MigrationRequireInformation;

// The list order, not the parameter order, decides the running order.
RestConfigurationMigrationAdapter::RestConfigurationMigrationAdapter(
    std::shared_ptr<HclMigration> hclMigration,
    std::shared_ptr<BasicLightingMigration> basicLightingMigration,
    std::shared_ptr<StructureDatabaseMigration> structureDatabaseMigration)
    : m_migrations(
        { std::move(structureDatabaseMigration), std::move(hclMigration), std::move(basicLightingMigration) })
{
}

QCoro::Task<MigrationRequireInformation> RestConfigurationMigrationAdapter::getRequiredMigration()
{
    // The local copy keeps the migrations alive while the coroutine is suspended.
    const QList<std::shared_ptr<domain::BaseMigration>> migrations = m_migrations;
    MigrationRequireInformation result = MigrationRequireInformation::noMigrationRequired;
    for (const std::shared_ptr<domain::BaseMigration>& migration : migrations) {
        auto ask = migration->getRequiredMigration();
        const MigrationRequireInformation answer = co_await std::move(ask);
        // Answers of none, required, time interval give time interval; required followed by none
        // stays required.
        if (answer == MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval
            || result == MigrationRequireInformation::noMigrationRequired)
            result = answer;
    }
    co_return result;
}

QCoro::Task<> RestConfigurationMigrationAdapter::executeMigration()
{
    const QList<std::shared_ptr<domain::BaseMigration>> migrations = m_migrations;
    for (const std::shared_ptr<domain::BaseMigration>& migration : migrations) {
        // Asked again right before executing, since an earlier migration may have changed the
        // answer.
        auto ask = migration->getRequiredMigration();
        if (co_await std::move(ask) == MigrationRequireInformation::noMigrationRequired)
            continue;
        auto execute = migration->executeMigration();
        co_await std::move(execute);
    }
}

} // namespace infra
