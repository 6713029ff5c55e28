#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"

#include "domain/quorvane_system/migration/configuration_migration_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/attempt.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

#include <QPointer>

namespace app {
namespace {

using domain::MigrationRequireInformation;

QCoro::Task<ConfigurationMigrationState> requiredMigration(
    ConfigurationMigrationCubit::Dependencies dependencies)
{
    auto reading = dependencies.systemApi->getSession();
    const dto::SessionDto session = co_await std::move(reading);
    if (!session.persistentSaving) {
        auto writing = dependencies.systemApi->putPersistentSaving(true);
        co_await std::move(writing);
        if (dependencies.quorvane->features().contains(domain::QuorvaneFeature::apex)) {
            auto migrating = dependencies.structureDatabaseMigration->executeMigration();
            co_await std::move(migrating);
        }
        co_return ConfigurationMigrationState(ConfigurationMigrationState::NotRequired {});
    }
    auto asking = dependencies.migrationAdapter->getRequiredMigration();
    const MigrationRequireInformation required = co_await std::move(asking);
    if (required == MigrationRequireInformation::noMigrationRequired)
        co_return ConfigurationMigrationState(ConfigurationMigrationState::NotRequired {});
    co_return ConfigurationMigrationState(ConfigurationMigrationState::Required { required });
}

} // namespace

ConfigurationMigrationCubit::ConfigurationMigrationCubit(Dependencies dependencies)
    : Cubit(ConfigurationMigrationState(ConfigurationMigrationState::CheckNotYetStarted {}))
    , m_dependencies(std::move(dependencies))
{
}

QCoro::Task<> ConfigurationMigrationCubit::checkIfMigrationIsRequired()
{
    emit(ConfigurationMigrationState(ConfigurationMigrationState::Checking {}));
    QPointer self(this);
    auto checking = foundation::attempt(requiredMigration(m_dependencies));
    const foundation::Attempt<ConfigurationMigrationState> outcome = co_await std::move(checking);
    if (self)
        emit(outcome.failed() ? ConfigurationMigrationState(ConfigurationMigrationState::NotRequired {})
                              : *outcome.value);
}

QCoro::Task<bool> ConfigurationMigrationCubit::executeMigration()
{
    auto migrating = foundation::attempt(m_dependencies.migrationAdapter->executeMigration());
    const auto outcome = co_await std::move(migrating);
    co_return !outcome.failed();
}

} // namespace app
