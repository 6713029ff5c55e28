#include "domain/backup/backup_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(BackupError error)
{
    static constexpr std::array<QStringView, 7> names { u"createBackupFailed", u"downloadFailed",
        u"downloadResponseFailed", u"downloadResponseParsingFailed", u"saveFailed", u"deleteBackupException",
        u"uploadFailed" };
    return enumText(u"BackupError", names, error);
}

} // namespace domain
