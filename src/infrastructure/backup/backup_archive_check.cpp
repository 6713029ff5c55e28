#include "infrastructure/backup/backup_archive_check.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace infra {
namespace {

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;

constexpr size_t archiveReadChunk = 64 * 1024;

ArchiveReader gzipReader(int (*format)(archive*))
{
    ArchiveReader reader(archive_read_new(), &archive_read_free);
    archive_read_support_filter_gzip(reader.get());
    format(reader.get());
    return reader;
}

bool openMemory(archive* reader, const QByteArray& bytes)
{
    return archive_read_open_memory(reader, bytes.constData(), static_cast<size_t>(bytes.size()))
        == ARCHIVE_OK;
}

// The tar reader stops at the archive's end blocks, before the gzip trailer; only decompressing the whole
// stream on its own finds a file that was cut short after them.
std::optional<QString> gzipFault(const QByteArray& bytes)
{
    const ArchiveReader reader = gzipReader(&archive_read_support_format_raw);
    archive_entry* entry = nullptr;
    if (!openMemory(reader.get(), bytes) || archive_read_next_header(reader.get(), &entry) != ARCHIVE_OK
        || archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP)
        return QStringLiteral("the file is not gzip-compressed");
    QByteArray chunk(archiveReadChunk, Qt::Uninitialized);
    la_ssize_t read = 0;
    do
        read = archive_read_data(reader.get(), chunk.data(), archiveReadChunk);
    while (read > 0);
    if (read < 0)
        return QStringLiteral("the gzip stream is cut short or damaged");
    return std::nullopt;
}

bool readableStatus(int status)
{
    return status == ARCHIVE_OK || status == ARCHIVE_WARN;
}

std::optional<QString> tarFault(const QByteArray& bytes)
{
    const ArchiveReader reader = gzipReader(&archive_read_support_format_tar);
    if (!openMemory(reader.get(), bytes))
        return QStringLiteral("the compressed content is no tar archive");
    archive_entry* entry = nullptr;
    int entries = 0;
    int status = ARCHIVE_OK;
    while (readableStatus(status = archive_read_next_header(reader.get(), &entry))) {
        if (!readableStatus(archive_read_data_skip(reader.get())))
            return QStringLiteral("the archive entry \"%1\" cannot be read to its end")
                .arg(QString::fromUtf8(archive_entry_pathname_utf8(entry)));
        ++entries;
    }
    if (status != ARCHIVE_EOF)
        return entries == 0 ? QStringLiteral("the compressed content is no tar archive")
                            : QStringLiteral("the tar archive is damaged after %1 entries").arg(entries);
    if (entries == 0)
        return QStringLiteral("the archive holds no entries");
    return std::nullopt;
}

} // namespace

std::optional<QString> backupArchiveFault(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("the file is empty");
    if (std::optional<QString> fault = gzipFault(bytes))
        return fault;
    return tarFault(bytes);
}

} // namespace infra
