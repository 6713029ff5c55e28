/*
 * Builds zip, tar and gzipped tar archives in memory and writes files to disk for tests. A list of
 * items passes through libarchive's writer, whose output callback gathers everything in one byte
 * array. Writing an archive to disk builds it completely in memory first, then hands the bytes to
 * the plain file writer.
 */
#include "support/dxf/test_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace test {

namespace {

// libarchive calls this for each piece of output; returning the full length tells it that nothing
// is left to hand over again.
la_ssize_t appendTo(archive*, void* target, const void* bytes, size_t length)
{
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(bytes), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

} // namespace

QByteArray archiveBytes(TestArchive kind, const std::vector<ArchiveItem>& items)
{
    QByteArray bytes;
    archive* writer = archive_write_new();
    if (kind == TestArchive::zip) {
        archive_write_set_format_zip(writer);
    } else {
        archive_write_set_format_pax_restricted(writer);
        if (kind == TestArchive::tarGz) {
            archive_write_add_filter_gzip(writer);
            // The same items give the same bytes, whenever they are written.
            archive_write_set_filter_option(writer, "gzip", "timestamp", nullptr);
        }
    }
    // Unblocked: the bytes end where the archive ends, as a file written by the library would.
    archive_write_set_bytes_in_last_block(writer, 1);
    // The writer keeps the address of `bytes`, so the array must stay in place until the close
    // below has delivered the last output.
    if (archive_write_open(writer, &bytes, nullptr, &appendTo, nullptr) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    for (const ArchiveItem& item : items) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.path.toUtf8().constData());
        if (item.isSymlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            // A link has no data section: its target travels in the header, read up to the first
            // null byte.
            archive_entry_set_symlink(entry, item.content.constData());
            archive_entry_set_perm(entry, 0777);
            archive_write_header(writer, entry);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            // The size is part of the header, so it must be set before the header is written.
            archive_entry_set_size(entry, item.content.size());
            archive_write_header(writer, entry);
            archive_write_data(writer, item.content.constData(), static_cast<size_t>(item.content.size()));
        }
        archive_entry_free(entry);
    }
    // Closing appends the end of the archive to `bytes`, so it has to come before the return.
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

void writeArchive(const QString& path, TestArchive kind, const std::vector<ArchiveItem>& items)
{
    writeFile(path, archiveBytes(kind, items));
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write throws just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a test file");
}

} // namespace test
