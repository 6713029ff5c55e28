#pragma once

#include <QByteArray>
#include <QString>

namespace infra {

// The files of a backup transfer on this computer.
class FileSystemUtil
{
public:
    // A new folder that only this user may enter, below the platform's temporary directory, so no other
    // user of the computer can read a configuration or plant a file where a download goes. Throws
    // BackupException(downloadFailed) when it cannot be made.
    QString getTempDirectory() const;
    // `name` in a new folder of getTempDirectory(); the file itself is not created.
    QString getTemporaryFile(const QString& name) const;
    // Creates or replaces the file at `path` with `bytes`; true, or BackupException(saveFailed).
    bool writeToFile(const QString& path, const QByteArray& bytes) const;
};

} // namespace infra
