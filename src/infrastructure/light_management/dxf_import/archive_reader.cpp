#include "infrastructure/light_management/dxf_import/archive_reader.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"

#include <QIODevice>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>

namespace infra {

namespace {

using ArchiveHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;

[[noreturn]] void throwNotReadable(archive* handle)
{
    const char* reason = archive_error_string(handle);
    throw DxfImportException(DxfImportError::archiveNotReadable,
        QStringLiteral("the archive cannot be read: %1")
            .arg(reason ? QString::fromUtf8(reason) : QStringLiteral("unknown format")));
}

ArchiveHandle open(const QByteArray& bytes, ArchiveFormat format)
{
    ArchiveHandle handle(archive_read_new(), &archive_read_free);
    if (format == ArchiveFormat::zip)
        archive_read_support_format_zip(handle.get());
    else
        archive_read_support_format_tar(handle.get());
    if (archive_read_open_memory(handle.get(), bytes.constData(), static_cast<size_t>(bytes.size()))
        != ARCHIVE_OK)
        throwNotReadable(handle.get());
    return handle;
}

// The next header, or null at the end of the archive.
archive_entry* nextEntry(archive* handle)
{
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(handle, &entry);
    if (status == ARCHIVE_EOF)
        return nullptr;
    if (status < ARCHIVE_WARN)
        throwNotReadable(handle);
    return entry;
}

bool isRegularFile(archive_entry* entry)
{
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
}

// The size of the current entry's content as unpacked, read up to one byte beyond `cap`.
qint64 unpackedSize(archive* handle, qint64 cap)
{
    std::array<char, 64 * 1024> buffer {};
    qint64 size = 0;
    while (size <= cap) {
        const la_ssize_t read = archive_read_data(handle, buffer.data(), buffer.size());
        if (read < 0)
            throwNotReadable(handle);
        if (read == 0)
            break;
        size += read;
    }
    return size;
}

QString pathOf(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

} // namespace

ArchiveReader::ArchiveReader(QByteArray archive, ArchiveFormat format)
    : m_archive(std::move(archive))
    , m_format(format)
{
}

std::vector<ArchiveEntry> ArchiveReader::regularFiles(const QString& name, const ArchiveLimits& limits) const
{
    const ArchiveHandle handle = open(m_archive, m_format);
    std::vector<ArchiveEntry> entries;
    qint64 total = 0;
    int index = 0;
    for (archive_entry* entry = nextEntry(handle.get()); entry; entry = nextEntry(handle.get()), ++index) {
        if (index >= limits.maxEntries)
            throw DxfImportException(DxfImportError::tooLarge,
                QStringLiteral("the archive %1 holds more than %2 entries").arg(name).arg(limits.maxEntries));
        if (!isRegularFile(entry))
            continue;
        total += unpackedSize(handle.get(), limits.maxTotalBytes - total);
        if (total > limits.maxTotalBytes)
            throw DxfImportException(DxfImportError::tooLarge,
                QStringLiteral("the archive %1 unpacks to more than %2 bytes")
                    .arg(name)
                    .arg(limits.maxTotalBytes));
        entries.push_back({ pathOf(entry), index });
    }
    return entries;
}

void ArchiveReader::extract(int index, QIODevice& target, qint64 maxBytes) const
{
    const ArchiveHandle handle = open(m_archive, m_format);
    archive_entry* entry = nextEntry(handle.get());
    for (int i = 0; entry && i < index; ++i)
        entry = nextEntry(handle.get());
    if (!entry || !isRegularFile(entry))
        throw DxfImportException(
            DxfImportError::archiveNotReadable, QStringLiteral("the archive entry is missing"));
    std::array<char, 64 * 1024> buffer {};
    qint64 written = 0;
    for (;;) {
        const la_ssize_t read = archive_read_data(handle.get(), buffer.data(), buffer.size());
        if (read < 0)
            throwNotReadable(handle.get());
        if (read == 0)
            return;
        written += read;
        if (written > maxBytes)
            throw DxfImportException(DxfImportError::tooLarge,
                QStringLiteral("the archive entry %1 unpacks to more than %2 bytes")
                    .arg(pathOf(entry))
                    .arg(maxBytes));
        if (target.write(buffer.data(), read) != read)
            throw DxfImportException(DxfImportError::temporaryFileNotWritable,
                QStringLiteral("cannot write the archive entry: %1").arg(target.errorString()));
    }
}

} // namespace infra
