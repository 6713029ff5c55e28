#include "domain/backup/backup_exception.h"

namespace domain {

BackupException::BackupException(BackupError error)
    : m_error(error)
    , m_message(QStringLiteral("BackupException(%1)").arg(toText(error)).toUtf8())
{
}

} // namespace domain
