#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The state of the controller's structure database migration: done once lastMigration is not empty.
struct IsStructureMigrationDoneResponse
{
    QString lastMigration {};

    static constexpr std::string_view recordName = "IsStructureMigrationDoneResponse";
    static auto fields()
    {
        return std::tuple { required("lastMigration", &IsStructureMigrationDoneResponse::lastMigration) };
    }
};

} // namespace dto
