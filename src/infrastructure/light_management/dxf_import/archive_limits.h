#pragma once

#include <QtGlobal>

namespace infra {

// How much the import reads from an archive: the archive file itself is read whole into memory, and an
// entry is unpacked to a temporary file; beyond these sizes the import stops with a clear error. The
// whole archive's unpacked size and its number of entries are capped too, so that many entries each
// under the entry cap cannot add up to more than the import can handle.
struct ArchiveLimits
{
    qint64 maxArchiveBytes = qint64(512) * 1024 * 1024;
    qint64 maxEntryBytes = qint64(1024) * 1024 * 1024;
    qint64 maxTotalBytes = qint64(2048) * 1024 * 1024;
    int maxEntries = 10000;
};

} // namespace infra
