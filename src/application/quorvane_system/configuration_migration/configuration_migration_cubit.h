#pragma once

#include "application/quorvane_system/configuration_migration/configuration_migration_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class ConfigurationMigrationAdapter;
class Quorvane;
} // namespace domain

namespace infra {
class ISystemRestApi;
class StructureDatabaseMigration;
} // namespace infra

namespace app {

// Checks after a login whether the controller's configuration needs a migration, and runs it on request.
// A controller that does not keep its configuration is switched to keeping it and needs none.
class ConfigurationMigrationCubit : public foundation::Cubit<ConfigurationMigrationState>
{
public:
    struct Dependencies
    {
        std::shared_ptr<infra::ISystemRestApi> systemApi;
        std::shared_ptr<infra::StructureDatabaseMigration> structureDatabaseMigration;
        std::shared_ptr<domain::ConfigurationMigrationAdapter> migrationAdapter;
        // The controller of the login.
        std::shared_ptr<const domain::Quorvane> quorvane;
    };

    explicit ConfigurationMigrationCubit(Dependencies dependencies);

    // Any failure of the check ends in `notRequired`, so that the dashboard opens.
    QCoro::Task<> checkIfMigrationIsRequired();
    // False when a migration failed; publishes nothing.
    QCoro::Task<bool> executeMigration();

private:
    Dependencies m_dependencies;
};

} // namespace app
