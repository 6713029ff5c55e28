#pragma once

#include <QtGlobal>

namespace infra {

// How much the import reads from an archive: the archive file itself is read whole into memory, and an
// entry is unpacked to a temporary file; beyond these sizes the import stops with a clear error.
struct ArchiveLimits
{
    qint64 maxArchiveBytes = qint64(512) * 1024 * 1024;
    qint64 maxEntryBytes = qint64(1024) * 1024 * 1024;
};

} // namespace infra
