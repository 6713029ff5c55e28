#pragma once

#include "domain/quorvane_system/firmware_update/local_firmware_storage.h"
#include "infrastructure/firmware_update/asset_firmware_files_helper.h"
#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/firmware_update/firmware_archive_unpacker.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace infra {

// The firmware packages in the documents folder: the copy of the shipped Wi-Fi package and the downloaded
// package of each line. A downloaded archive is received and unpacked in the line's staging folder and
// replaces the line's package only once it passed every check, so a bad download never costs the old one.
class LocalFirmwareStorage : public domain::LocalFirmwareStorage
{
public:
    LocalFirmwareStorage(std::shared_ptr<DocumentsFirmwareFilesHelper> documents,
        std::shared_ptr<AssetFirmwareFilesHelper> assets,
        FirmwareArchiveUnpacker unpacker = FirmwareArchiveUnpacker());

    // Replaces the copy of the shipped package when the shipped one is higher; does nothing when the
    // application ships none.
    QCoro::Task<> copyFirmwareAssetsToApplicationDocuments();
    QCoro::Task<domain::Firmware> getFirmware(domain::FirmwareEdition edition) override;
    QCoro::Task<domain::FirmwareVersion> getHighestLocalVersion(domain::FirmwareEdition edition) override;
    // Where the line's archive is received, in its staging folder (created when missing).
    QCoro::Task<QString> getFirmwareDownloadZipPath(domain::FirmwareEdition edition);
    // Checks and unpacks the received archive in a worker thread, then puts the package in the line's
    // download folder in place of the old one, and deletes the archive. A refused archive throws and leaves
    // the old package as it was.
    QCoro::Task<> prepareDownloadedFirmware(domain::FirmwareEdition edition);
    QCoro::Task<> deleteDownloadedUpdateFiles(domain::FirmwareEdition edition) override;

private:
    std::optional<QFileInfo> descriptionFileIn(const QString& folder) const;
    domain::FirmwareVersion versionIn(const QString& folder, domain::FirmwareEdition edition) const;
    domain::Firmware firmwareIn(const QString& folder, domain::FirmwareEdition edition) const;
    // The folder of the newest Wi-Fi package: the download when it is higher than the copy.
    QString newestWifiFolder() const;
    void deletePackageFiles(const QString& folder) const;
    void copyAsset(const QString& assetPath, const QString& folder) const;
    void putInPlace(const QString& unpacked, const QStringList& files, domain::FirmwareEdition edition) const;

    std::shared_ptr<DocumentsFirmwareFilesHelper> m_documents;
    std::shared_ptr<AssetFirmwareFilesHelper> m_assets;
    FirmwareArchiveUnpacker m_unpacker;
};

} // namespace infra
