#pragma once

#include "domain/backup/backup_archive_fault.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace infra {

// The files every backup the controller makes holds, as paths inside the archive.
inline const QStringList controllerBackupEntries { QStringLiteral("backup.json"),
    QStringLiteral("configuration.db") };

struct BackupArchiveRefusal
{
    domain::BackupArchiveFault fault;
    // What exactly is wrong, for the log.
    QString detail;
};

// What keeps `bytes` from being a controller backup, none when nothing does: it must be a gzip stream that
// decompresses to its trailer and holds a tar archive whose every entry reads to its end, among them the
// files of `controllerBackupEntries`.
std::optional<BackupArchiveRefusal> backupArchiveFault(const QByteArray& bytes);

} // namespace infra
