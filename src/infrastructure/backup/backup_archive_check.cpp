#include "infrastructure/backup/backup_archive_check.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace infra {

bool isGzipTarArchive(const QByteArray& bytes)
{
    const std::unique_ptr<archive, decltype(&archive_read_free)> handle(
        archive_read_new(), &archive_read_free);
    archive_read_support_filter_gzip(handle.get());
    archive_read_support_format_tar(handle.get());
    if (archive_read_open_memory(handle.get(), bytes.constData(), static_cast<size_t>(bytes.size()))
        != ARCHIVE_OK)
        return false;
    archive_entry* entry = nullptr;
    if (archive_read_next_header(handle.get(), &entry) != ARCHIVE_OK)
        return false;
    return archive_filter_code(handle.get(), 0) == ARCHIVE_FILTER_GZIP
        && (archive_format(handle.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR;
}

} // namespace infra
