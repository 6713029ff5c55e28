#include "infrastructure/firmware_update/documents_firmware_files_helper.h"

#include "infrastructure/firmware_update/firmware_package_files.h"
#include "misc/logger.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace infra {
namespace {

[[noreturn]] void failRead(const QString& reason)
{
    foundation::log(QStringLiteral("Error while reading a file. ") + reason, foundation::LogLevel::exception,
        QStringLiteral("firmware update"));
    throw std::runtime_error(reason.toStdString());
}

} // namespace

DocumentsFirmwareFilesHelper::DocumentsFirmwareFilesHelper(QString documentsFolder)
    : m_documentsFolder(documentsFolder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : std::move(documentsFolder))
{
}

QString DocumentsFirmwareFilesHelper::folder(const QString& relative) const
{
    return QDir(m_documentsFolder).filePath(relative);
}

QString DocumentsFirmwareFilesHelper::getWifiFirmwareDocumentsAssetsDirectory() const
{
    return folder(QStringLiteral("firmware/assets"));
}

QString DocumentsFirmwareFilesHelper::getDownloadDirectory(domain::FirmwareEdition edition) const
{
    return edition == domain::FirmwareEdition::wifi ? getWifiFirmwareDownloadDirectory()
                                                    : getApexFirmwareDownloadDirectory();
}

QString DocumentsFirmwareFilesHelper::getWifiFirmwareDownloadDirectory() const
{
    return folder(QStringLiteral("firmware/downloads/wifi"));
}

QString DocumentsFirmwareFilesHelper::getApexFirmwareDownloadDirectory() const
{
    return folder(QStringLiteral("firmware/downloads/apex"));
}

QString DocumentsFirmwareFilesHelper::getStagingDirectory(domain::FirmwareEdition edition) const
{
    return folder(edition == domain::FirmwareEdition::wifi ? QStringLiteral("firmware/staging/wifi")
                                                           : QStringLiteral("firmware/staging/apex"));
}

QString DocumentsFirmwareFilesHelper::getDownloadDirectoryPath(domain::FirmwareEdition edition) const
{
    const QString path = getDownloadDirectory(edition);
    if (!QDir().mkpath(path))
        throw std::runtime_error("the firmware download folder cannot be created");
    return path + u'/';
}

QFileInfoList DocumentsFirmwareFilesHelper::getFileListFromDirectory(const QString& folder) const
{
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

qint64 DocumentsFirmwareFilesHelper::getSizeOfDirectoryInKb(const QString& folder) const
{
    qint64 bytes = 0;
    for (const QFileInfo& entry : getFileListFromDirectory(folder)) {
        if (entry.isFile() && !entry.isSymLink())
            bytes += entry.size();
    }
    return bytes / 1024;
}

QByteArray DocumentsFirmwareFilesHelper::readFile(const QString& folder, const QString& fileName) const
{
    if (!FirmwarePackageFiles::isPlainName(fileName))
        failRead(QStringLiteral("not a file name of the folder: ") + fileName);
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        failRead(file.errorString());
    return file.readAll();
}

} // namespace infra
