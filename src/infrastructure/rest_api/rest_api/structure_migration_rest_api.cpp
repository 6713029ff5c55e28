#include "infrastructure/rest_api/rest_api/structure_migration_rest_api.h"

#include "infrastructure/rest_api/dto/migrations/is_structure_migration_done_response.h"

namespace infra {
namespace {

const QString migrationPath = QStringLiteral("rest/system/dbmigration");

QCoro::Task<domain::MigrationRequireInformation> requiredMigration(
    QCoro::Task<dto::IsStructureMigrationDoneResponse> read)
{
    const dto::IsStructureMigrationDoneResponse answer = co_await std::move(read);
    co_return answer.lastMigration.isEmpty() ? domain::MigrationRequireInformation::migrationRequired
                                             : domain::MigrationRequireInformation::noMigrationRequired;
}

} // namespace

QCoro::Task<domain::MigrationRequireInformation> StructureMigrationRestApi::isMigrationDone()
{
    QSet<int> ignored;
    ignored.insert(501);
    return requiredMigration(get<dto::IsStructureMigrationDoneResponse>(
        migrationPath, &dto::fromJson<dto::IsStructureMigrationDoneResponse>, ignored));
}

QCoro::Task<> StructureMigrationRestApi::executeMigration()
{
    return send(migrationPath, std::nullopt, RequestType::post);
}

} // namespace infra
