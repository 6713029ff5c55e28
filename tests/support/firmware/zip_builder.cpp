/*
 * Collects files, folders and links in call order and turns them into a zip held in memory. The
 * adding methods only record an entry and return the builder for chaining; names are not checked
 * and duplicates are kept. Building reads the entries without changing them, so a builder can be
 * extended and built again.
 */
#include "support/firmware/zip_builder.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace test {
namespace {

// Reporting the whole length as written keeps libarchive from offering the rest again.
la_ssize_t collect(archive*, void* buffer, const void* data, size_t length)
{
    static_cast<QByteArray*>(buffer)->append(static_cast<const char*>(data), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

} // namespace

ZipBuilder& ZipBuilder::file(const QString& name, const QByteArray& bytes)
{
    m_entries.append({ name, Kind::file, bytes });
    return *this;
}

ZipBuilder& ZipBuilder::folder(const QString& name)
{
    m_entries.append({ name, Kind::folder, {} });
    return *this;
}

ZipBuilder& ZipBuilder::symlink(const QString& name, const QString& target)
{
    // The link target takes the place of the content in `bytes`; `build` reads it according to the
    // kind.
    m_entries.append({ name, Kind::symlink, target.toUtf8() });
    return *this;
}

QByteArray ZipBuilder::build() const
{
    QByteArray zip;
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), &archive_write_free);
    archive_write_set_format_zip(writer.get());
    // Entries are stored uncompressed, so their content appears unchanged inside the archive.
    archive_write_set_options(writer.get(), "zip:compression=store");
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &zip, nullptr, collect, nullptr);
    for (const Entry& entry : m_entries) {
        // Owning the header here frees it also when a refused entry throws below.
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> header(
            archive_entry_new(), &archive_entry_free);
        archive_entry_set_pathname_utf8(header.get(), entry.name.toUtf8().constData());
        archive_entry_set_perm(header.get(), 0644);
        if (entry.kind == Kind::file) {
            archive_entry_set_filetype(header.get(), AE_IFREG);
            archive_entry_set_size(header.get(), entry.bytes.size());
        } else if (entry.kind == Kind::folder) {
            archive_entry_set_filetype(header.get(), AE_IFDIR);
        } else {
            archive_entry_set_filetype(header.get(), AE_IFLNK);
            archive_entry_set_symlink_utf8(header.get(), entry.bytes.constData());
        }
        if (archive_write_header(writer.get(), header.get()) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(writer.get()));
        // Only files carry data; folders and links are complete with their header.
        if (entry.kind == Kind::file)
            archive_write_data(
                writer.get(), entry.bytes.constData(), static_cast<size_t>(entry.bytes.size()));
    }
    // The close writes the zip's central directory into `zip`. Leaving it to the writer's
    // destructor would be too late, as the return value is formed before that runs.
    archive_write_close(writer.get());
    return zip;
}

} // namespace test
