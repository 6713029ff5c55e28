#pragma once

#include "domain/quorvane_system/migration/migration_require_information.h"

#include <QCoro/QCoroTask>

namespace domain {

// One adjustment of the controller's configuration. Each call reads the controller afresh; nothing is
// kept between asking and carrying out.
class BaseMigration
{
public:
    virtual ~BaseMigration() = default;

    // Sends only reads.
    virtual QCoro::Task<MigrationRequireInformation> getRequiredMigration() = 0;
    virtual QCoro::Task<> executeMigration() = 0;
};

} // namespace domain
