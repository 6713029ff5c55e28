#pragma once

#include "domain/quorvane_system/migration/base_migration.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "infrastructure/rest_api/rest_api/i_db_migration_rest_api.h"

#include <memory>

namespace infra {

// The controller's own migration of its structure database; only the apex edition has one.
class StructureDatabaseMigration : public domain::BaseMigration
{
public:
    StructureDatabaseMigration(std::shared_ptr<IDbMigrationRestApi> migrationApi, domain::Quorvane quorvane);

    // A failed read counts as nothing to do.
    QCoro::Task<domain::MigrationRequireInformation> getRequiredMigration() override;
    QCoro::Task<> executeMigration() override;

private:
    std::shared_ptr<IDbMigrationRestApi> m_migrationApi;
    domain::Quorvane m_quorvane;
};

} // namespace infra
