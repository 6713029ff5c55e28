#pragma once

#include <QString>

namespace domain {

// Whether the controller's configuration must be migrated before it can be edited; the last value also
// warns that time-dependent basic lighting cannot be carried over.
enum class MigrationRequireInformation {
    noMigrationRequired,
    migrationRequired,
    migrationRequiredForBasicLightingTimeInterval,
};

QString toText(MigrationRequireInformation information);

} // namespace domain
