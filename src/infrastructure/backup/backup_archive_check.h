#pragma once

#include "domain/backup/backup_archive_fault.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace infra {

struct BackupArchiveRefusal
{
    domain::BackupArchiveFault fault;
    // What exactly is wrong, for the log.
    QString detail;
};

// What keeps `bytes` from being a controller backup, none when nothing does: it must be a gzip stream that
// decompresses to its trailer and holds a tar archive whose every entry reads to its end, with at least one
// file.
std::optional<BackupArchiveRefusal> backupArchiveFault(const QByteArray& bytes);

} // namespace infra
