/*
 * Passes the question and the order to migrate on to the controller's REST interface, after
 * checking the edition.
 */
#include "infrastructure/configuration_migration/structure_database_migration.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace infra {

StructureDatabaseMigration::StructureDatabaseMigration(
    std::shared_ptr<IDbMigrationRestApi> migrationApi, domain::Quorvane quorvane)
    : m_migrationApi(std::move(migrationApi))
    , m_quorvane(std::move(quorvane))
{
}

QCoro::Task<domain::MigrationRequireInformation> StructureDatabaseMigration::getRequiredMigration()
{
    // Other editions are answered without any request.
    if (!m_quorvane.features().contains(domain::QuorvaneFeature::apex))
        co_return domain::MigrationRequireInformation::noMigrationRequired;
    try {
        auto read = m_migrationApi->isMigrationDone();
        co_return co_await std::move(read);
    } catch (const domain::DomainErrorException&) {
        // Only domain errors are absorbed; other exceptions reach the caller.
        co_return domain::MigrationRequireInformation::noMigrationRequired;
    }
}

QCoro::Task<> StructureDatabaseMigration::executeMigration()
{
    // The interface's task is returned as it is, so its failures reach whoever awaits it.
    return m_migrationApi->executeMigration();
}

} // namespace infra
