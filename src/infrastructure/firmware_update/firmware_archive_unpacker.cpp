#include "infrastructure/firmware_update/firmware_archive_unpacker.h"

#include "infrastructure/firmware_update/firmware_package_files.h"
#include "infrastructure/firmware_update/firmware_version_parser.h"

#include <QDir>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace infra {
namespace {

using ArchiveHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;

// Why an archive is refused; caught inside unpack().
class Refusal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QString reasonOf(archive* handle)
{
    const char* reason = archive_error_string(handle);
    return reason ? QString::fromUtf8(reason) : QStringLiteral("not a readable zip archive");
}

[[noreturn]] void refuse(const QString& reason)
{
    throw Refusal(reason.toStdString());
}

ArchiveHandle openZip(const QString& path)
{
    ArchiveHandle handle(archive_read_new(), &archive_read_free);
    // The seekable reader insists on the central directory, so a cut-off archive is refused as a whole.
    archive_read_support_format_zip_seekable(handle.get());
    if (archive_read_open_filename(handle.get(), QFile::encodeName(path).constData(), 64 * 1024)
        != ARCHIVE_OK)
        refuse(reasonOf(handle.get()));
    return handle;
}

// The next header, or null at the end of the archive.
archive_entry* nextEntry(archive* handle)
{
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(handle, &entry);
    if (status == ARCHIVE_EOF)
        return nullptr;
    if (status != ARCHIVE_OK)
        refuse(reasonOf(handle));
    return entry;
}

QString nameOf(archive_entry* entry)
{
    const char* utf8 = archive_entry_pathname_utf8(entry);
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// The entry's name when it may become a file of the package.
QString checkedName(archive_entry* entry, qint64 maxFileBytes, const QStringList& written)
{
    const QString name = nameOf(entry);
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) != nullptr
        || archive_entry_symlink(entry) != nullptr)
        refuse(QStringLiteral("an entry is no regular file: ") + name);
    if (!FirmwarePackageFiles::isPlainName(name) || !FirmwarePackageFiles::isPackageFile(name))
        refuse(QStringLiteral("an entry is no file of a firmware package: ") + name);
    if (written.contains(name))
        refuse(QStringLiteral("an entry comes twice: ") + name);
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > maxFileBytes)
        refuse(QStringLiteral("an entry is too large: ") + name);
    return name;
}

// Copies the entry's data into the file, never beyond the cap whatever the header said.
void copyData(archive* handle, QFile& file, qint64 maxFileBytes)
{
    std::array<char, 64 * 1024> buffer {};
    qint64 total = 0;
    for (;;) {
        const la_ssize_t read = archive_read_data(handle, buffer.data(), buffer.size());
        if (read < 0)
            refuse(reasonOf(handle));
        if (read == 0)
            return;
        total += read;
        if (total > maxFileBytes)
            refuse(QStringLiteral("an entry is too large: ") + file.fileName());
        if (file.write(buffer.data(), read) != read)
            refuse(file.errorString());
    }
}

void checkPackage(const QStringList& files, domain::FirmwareEdition edition)
{
    QStringList descriptions;
    for (const QString& name : files) {
        if (FirmwarePackageFiles::isDescriptionFile(name))
            descriptions.append(name);
    }
    if (descriptions.size() != 1)
        refuse(QStringLiteral("the archive holds %1 description files").arg(descriptions.size()));
    if (FirmwareVersionParser::fromFirmwareStrings(edition, descriptions.first())
        == domain::FirmwareVersion::invalid())
        refuse(QStringLiteral("the description file names no version: ") + descriptions.first());
    if (files.size() < 2)
        refuse(QStringLiteral("the archive holds no part files"));
}

} // namespace

FirmwareArchiveUnpacker::FirmwareArchiveUnpacker(qint64 maxFileBytes)
    : m_maxFileBytes(maxFileBytes)
{
}

FirmwareArchiveUnpacker::Outcome FirmwareArchiveUnpacker::unpack(
    const QString& archivePath, const QString& targetFolder, domain::FirmwareEdition edition) const
{
    Outcome outcome;
    try {
        const ArchiveHandle handle = openZip(archivePath);
        for (archive_entry* entry = nextEntry(handle.get()); entry; entry = nextEntry(handle.get())) {
            const QString name = checkedName(entry, m_maxFileBytes, outcome.files);
            QFile file(QDir(targetFolder).filePath(name));
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                refuse(file.errorString());
            outcome.files.append(name);
            copyData(handle.get(), file, m_maxFileBytes);
        }
        checkPackage(outcome.files, edition);
    } catch (const Refusal& refusal) {
        outcome.refusal = QString::fromUtf8(refusal.what());
    }
    return outcome;
}

} // namespace infra
