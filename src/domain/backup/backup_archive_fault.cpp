#include "domain/backup/backup_archive_fault.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(BackupArchiveFault fault)
{
    static constexpr std::array<QStringView, 4> names { u"emptyFile", u"notAnArchive", u"damaged",
        u"notAControllerBackup" };
    return enumText(u"BackupArchiveFault", names, fault);
}

} // namespace domain
