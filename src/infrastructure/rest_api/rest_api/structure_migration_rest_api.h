#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_db_migration_rest_api.h"

namespace infra {

// Plain client of the structure database migration; keeps no state.
class StructureMigrationRestApi : public BaseRestApi, public IDbMigrationRestApi
{
public:
    using BaseRestApi::BaseRestApi;

    QCoro::Task<domain::MigrationRequireInformation> isMigrationDone() override;
    QCoro::Task<> executeMigration() override;
};

} // namespace infra
