#include "infrastructure/backup/backup_archive_check.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace infra {
namespace {

using domain::BackupArchiveFault;
using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;

constexpr size_t archiveReadChunk = 64 * 1024;
const QByteArray gzipMagic = QByteArrayLiteral("\x1f\x8b");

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
std::optional<BackupArchiveRefusal> gzipFault(const QByteArray& bytes)
{
    const BackupArchiveRefusal notGzip { BackupArchiveFault::notAnArchive,
        QStringLiteral("the file is not gzip-compressed") };
    const BackupArchiveRefusal cutShort { BackupArchiveFault::damaged,
        QStringLiteral("the gzip stream is cut short or damaged") };
    if (!bytes.startsWith(gzipMagic))
        return notGzip;
    const ArchiveReader reader = gzipReader(&archive_read_support_format_raw);
    archive_entry* entry = nullptr;
    // A stream cut inside its first block fails already here.
    if (!openMemory(reader.get(), bytes) || archive_read_next_header(reader.get(), &entry) != ARCHIVE_OK)
        return cutShort;
    if (archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP)
        return notGzip;
    QByteArray chunk(archiveReadChunk, Qt::Uninitialized);
    la_ssize_t read = 0;
    do
        read = archive_read_data(reader.get(), chunk.data(), archiveReadChunk);
    while (read > 0);
    if (read < 0)
        return cutShort;
    return std::nullopt;
}

bool readableStatus(int status)
{
    return status == ARCHIVE_OK || status == ARCHIVE_WARN;
}

// A tar written from inside the folder names its entries "./name".
QString entryPath(archive_entry* entry)
{
    QString path = QString::fromUtf8(archive_entry_pathname_utf8(entry));
    if (path.startsWith(u"./"))
        path.remove(0, 2);
    return path;
}

std::optional<BackupArchiveRefusal> tarFault(const QByteArray& bytes)
{
    const BackupArchiveRefusal noTar { BackupArchiveFault::notAnArchive,
        QStringLiteral("the compressed content is no tar archive") };
    const ArchiveReader reader = gzipReader(&archive_read_support_format_tar);
    if (!openMemory(reader.get(), bytes))
        return noTar;
    archive_entry* entry = nullptr;
    int entries = 0;
    int files = 0;
    int status = ARCHIVE_OK;
    while (readableStatus(status = archive_read_next_header(reader.get(), &entry))) {
        if (!readableStatus(archive_read_data_skip(reader.get())))
            return BackupArchiveRefusal { BackupArchiveFault::damaged,
                QStringLiteral("the archive entry \"%1\" cannot be read to its end").arg(entryPath(entry)) };
        if (archive_entry_filetype(entry) == AE_IFREG)
            ++files;
        ++entries;
    }
    if (status != ARCHIVE_EOF)
        return entries == 0
            ? noTar
            : BackupArchiveRefusal { BackupArchiveFault::damaged,
                  QStringLiteral("the tar archive is damaged after %1 entries").arg(entries) };
    // Which files a controller puts into its backups is its own matter and may change with its firmware: an
    // archive with files in it is taken as one.
    if (files == 0)
        return BackupArchiveRefusal { BackupArchiveFault::notAControllerBackup,
            QStringLiteral("the archive holds no files") };
    return std::nullopt;
}

} // namespace

std::optional<BackupArchiveRefusal> backupArchiveFault(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return BackupArchiveRefusal { BackupArchiveFault::emptyFile, QStringLiteral("the file is empty") };
    if (std::optional<BackupArchiveRefusal> fault = gzipFault(bytes))
        return fault;
    return tarFault(bytes);
}

} // namespace infra
