#pragma once

#include "infrastructure/light_management/dxf_import/archive_format.h"
#include "infrastructure/light_management/dxf_import/archive_limits.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace infra {

// One regular file of an archive: its path as the archive stores it and its place among the archive's
// headers.
struct ArchiveEntry
{
    QString path;
    int index = 0;
};

// Reads zip and tar archives held in memory. Entry names are only ever reported, never used as paths:
// an entry is unpacked into a device that the caller opened.
class ArchiveReader
{
public:
    ArchiveReader(QByteArray archive, ArchiveFormat format);

    // The regular files in archive order; folders, links and other special entries are left out. Every
    // entry's content is read through once (and dropped), so the caps hold whatever the headers declare.
    // Throws DxfImportException: archiveNotReadable, or tooLarge naming `name` when the archive holds more
    // than `limits.maxEntries` entries or its files unpack to more than `limits.maxTotalBytes` together.
    std::vector<ArchiveEntry> regularFiles(const QString& name, const ArchiveLimits& limits) const;

    // Writes the content of the entry at `index` to `target`. Throws DxfImportException: archiveNotReadable,
    // tooLarge when the content grows beyond `maxBytes` whatever the archive declares, or
    // temporaryFileNotWritable when `target` refuses the content.
    void extract(int index, QIODevice& target, qint64 maxBytes) const;

private:
    QByteArray m_archive;
    ArchiveFormat m_format;
};

} // namespace infra
