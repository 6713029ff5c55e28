#pragma once

#include "domain/quorvane_system/migration/migration_require_information.h"

#include <QCoro/QCoroTask>

namespace domain {

// Brings a controller's configuration into the form this application works with.
class ConfigurationMigrationAdapter
{
public:
    virtual ~ConfigurationMigrationAdapter() = default;

    // What the migrations together require; sends only reads.
    virtual QCoro::Task<MigrationRequireInformation> getRequiredMigration() = 0;
    // Carries out every migration that is required; the first failure ends the run.
    virtual QCoro::Task<> executeMigration() = 0;
};

} // namespace domain
