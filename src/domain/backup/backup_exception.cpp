#include "domain/backup/backup_exception.h"

namespace domain {

BackupException::BackupException(BackupError error, std::optional<BackupArchiveFault> fault)
    : m_error(error)
    , m_fault(fault)
    , m_message((fault ? QStringLiteral("BackupException(%1, %2)").arg(toText(error), toText(*fault))
                       : QStringLiteral("BackupException(%1)").arg(toText(error)))
                    .toUtf8())
{
}

} // namespace domain
