#include "infrastructure/firmware_update/local_firmware_storage.h"

#include "infrastructure/firmware_update/firmware_package_files.h"
#include "infrastructure/firmware_update/firmware_version_parser.h"
#include "misc/logger.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace infra {
namespace {

using domain::FirmwareEdition;

const QString archiveName = QStringLiteral("firmware.zip");
const QString unpackedName = QStringLiteral("package");

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create the folder ") + path);
}

} // namespace

LocalFirmwareStorage::LocalFirmwareStorage(std::shared_ptr<DocumentsFirmwareFilesHelper> documents,
    std::shared_ptr<AssetFirmwareFilesHelper> assets, FirmwareArchiveUnpacker unpacker)
    : m_documents(std::move(documents))
    , m_assets(std::move(assets))
    , m_unpacker(unpacker)
{
}

std::optional<QFileInfo> LocalFirmwareStorage::descriptionFileIn(const QString& folder) const
{
    for (const QFileInfo& entry : m_documents->getFileListFromDirectory(folder)) {
        if (FirmwarePackageFiles::isDescriptionFile(entry.fileName()))
            return entry;
    }
    return std::nullopt;
}

// The version comes from the description file's name only: the folders above it are the user's, and a
// "dev" or a version-like text in them says nothing about the package.
domain::FirmwareVersion LocalFirmwareStorage::versionIn(const QString& folder, FirmwareEdition edition) const
{
    const std::optional<QFileInfo> description = descriptionFileIn(folder);
    if (!description)
        return domain::FirmwareVersion::invalid();
    return FirmwareVersionParser::fromFirmwareStrings(edition, description->fileName());
}

domain::Firmware LocalFirmwareStorage::firmwareIn(const QString& folder, FirmwareEdition edition) const
{
    const std::optional<QFileInfo> description = descriptionFileIn(folder);
    if (!description)
        return domain::Firmware::absent();
    return domain::Firmware(versionIn(folder, edition), m_documents->getSizeOfDirectoryInKb(folder),
        QUrl::fromLocalFile(description->absoluteFilePath()).path(QUrl::FullyEncoded));
}

QString LocalFirmwareStorage::newestWifiFolder() const
{
    const QString downloads = m_documents->getWifiFirmwareDownloadDirectory();
    const QString copy = m_documents->getWifiFirmwareDocumentsAssetsDirectory();
    return versionIn(downloads, FirmwareEdition::wifi).isNewerThan(versionIn(copy, FirmwareEdition::wifi))
        ? downloads
        : copy;
}

QCoro::Task<> LocalFirmwareStorage::copyFirmwareAssetsToApplicationDocuments()
{
    const std::optional<domain::FirmwareVersion> shipped = m_assets->getWifiFirmwareVersion();
    const QString folder = m_documents->getWifiFirmwareDocumentsAssetsDirectory();
    if (!shipped || !shipped->isNewerThan(versionIn(folder, FirmwareEdition::wifi)))
        co_return;
    deletePackageFiles(folder);
    makeFolder(folder);
    for (const QString& assetPath : m_assets->getFirmwareFilePathsFromAssets())
        copyAsset(assetPath, folder);
}

void LocalFirmwareStorage::copyAsset(const QString& assetPath, const QString& folder) const
{
    QFile target(QDir(folder).filePath(assetPath.section(u'/', -1)));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(target.errorString());
    const QByteArray bytes = m_assets->loadFile(assetPath);
    if (target.write(bytes) != bytes.size() || !target.flush())
        fail(target.errorString());
}

QCoro::Task<domain::Firmware> LocalFirmwareStorage::getFirmware(FirmwareEdition edition)
{
    if (edition == FirmwareEdition::wifi)
        co_return firmwareIn(newestWifiFolder(), FirmwareEdition::wifi);
    co_return firmwareIn(m_documents->getApexFirmwareDownloadDirectory(), edition);
}

QCoro::Task<domain::FirmwareVersion> LocalFirmwareStorage::getHighestLocalVersion(FirmwareEdition edition)
{
    if (edition == FirmwareEdition::wifi)
        co_return versionIn(newestWifiFolder(), FirmwareEdition::wifi);
    co_return versionIn(m_documents->getApexFirmwareDownloadDirectory(), edition);
}

QCoro::Task<QString> LocalFirmwareStorage::getFirmwareDownloadZipPath(FirmwareEdition edition)
{
    const QString staging = m_documents->getStagingDirectory(edition);
    makeFolder(staging);
    QFile::setPermissions(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    co_return QDir(staging).filePath(archiveName);
}

QCoro::Task<> LocalFirmwareStorage::prepareDownloadedFirmware(FirmwareEdition edition)
{
    const QDir staging(m_documents->getStagingDirectory(edition));
    const QString archivePath = staging.filePath(archiveName);
    const QString unpacked = staging.filePath(unpackedName);
    QDir(unpacked).removeRecursively();
    makeFolder(unpacked);
    const FirmwareArchiveUnpacker unpacker = m_unpacker;
    QFuture<FirmwareArchiveUnpacker::Outcome> unpacking
        = QtConcurrent::run([unpacker, archivePath, unpacked, edition] {
              return unpacker.unpack(archivePath, unpacked, edition);
          });
    const FirmwareArchiveUnpacker::Outcome outcome = co_await unpacking;
    if (!outcome.succeeded()) {
        QDir(unpacked).removeRecursively();
        QFile::remove(archivePath);
        foundation::log(QStringLiteral("Unzip failed"), foundation::LogLevel::warning);
        fail(outcome.refusal);
    }
    putInPlace(unpacked, outcome.files, edition);
    QDir(unpacked).removeRecursively();
    if (!QFile::remove(archivePath))
        fail(QStringLiteral("cannot delete the firmware archive"));
}

void LocalFirmwareStorage::putInPlace(
    const QString& unpacked, const QStringList& files, FirmwareEdition edition) const
{
    const QString target = m_documents->getDownloadDirectoryPath(edition);
    deletePackageFiles(target);
    for (const QString& name : files) {
        if (!QFile::rename(QDir(unpacked).filePath(name), QDir(target).filePath(name)))
            fail(QStringLiteral("cannot move the firmware file ") + name);
    }
}

QCoro::Task<> LocalFirmwareStorage::deleteDownloadedUpdateFiles(FirmwareEdition edition)
{
    deletePackageFiles(m_documents->getDownloadDirectory(edition));
    co_return;
}

void LocalFirmwareStorage::deletePackageFiles(const QString& folder) const
{
    for (const QFileInfo& entry : m_documents->getFileListFromDirectory(folder)) {
        if (entry.isFile() && FirmwarePackageFiles::isPackageFile(entry.fileName())
            && !QFile::remove(entry.absoluteFilePath()))
            fail(QStringLiteral("cannot delete the firmware file ") + entry.fileName());
    }
}

} // namespace infra
