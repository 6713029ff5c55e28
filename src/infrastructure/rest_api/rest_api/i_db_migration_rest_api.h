#pragma once

#include "domain/quorvane_system/migration/migration_require_information.h"

#include <QCoro/QCoroTask>

namespace infra {

// The migration of the controller's structure database to its current form.
class IDbMigrationRestApi
{
public:
    virtual ~IDbMigrationRestApi() = default;

    // noMigrationRequired once the controller names a last migration, else migrationRequired. A controller
    // without the resource answers 501, which fails (technicalError) without a session error.
    virtual QCoro::Task<domain::MigrationRequireInformation> isMigrationDone() = 0;
    virtual QCoro::Task<> executeMigration() = 0;
};

} // namespace infra
