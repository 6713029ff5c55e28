#include "infrastructure/backup/file_system_util.h"

#include "domain/backup/backup_exception.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

namespace infra {

QString FileSystemUtil::getTempDirectory() const
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvane-backup-XXXXXX"));
    if (!folder.isValid())
        throw domain::BackupException(domain::BackupError::downloadFailed);
    folder.setAutoRemove(false);
    return folder.path();
}

QString FileSystemUtil::getTemporaryFile(const QString& name) const
{
    return getTempDirectory() + u'/' + name;
}

bool FileSystemUtil::writeToFile(const QString& path, const QByteArray& bytes) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw domain::BackupException(domain::BackupError::saveFailed);
    return true;
}

} // namespace infra
