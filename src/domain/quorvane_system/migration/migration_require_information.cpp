#include "domain/quorvane_system/migration/migration_require_information.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(MigrationRequireInformation information)
{
    static constexpr std::array<QStringView, 3> names { u"noMigrationRequired", u"migrationRequired",
        u"migrationRequiredForBasicLightingTimeInterval" };
    return enumText(u"MigrationRequireInformation", names, information);
}

} // namespace domain
