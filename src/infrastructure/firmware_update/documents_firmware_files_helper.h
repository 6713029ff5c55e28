#pragma once

#include "domain/quorvane_system/firmware_update/firmware_edition.h"

#include <QByteArray>
#include <QFileInfoList>
#include <QString>

namespace infra {

// The firmware folders under the user's documents folder: the copy of the shipped Wi-Fi package, one
// download folder per line and one private staging folder per line, where a download is received and
// checked before it replaces the line's package.
class DocumentsFirmwareFilesHelper
{
public:
    // `documentsFolder` empty: the user's documents folder as the platform reports it.
    explicit DocumentsFirmwareFilesHelper(QString documentsFolder = {});

    // The folders below are not created by these.
    QString getWifiFirmwareDocumentsAssetsDirectory() const;
    // The Wi-Fi downloads for `wifi`, the apex downloads for any other edition.
    QString getDownloadDirectory(domain::FirmwareEdition edition) const;
    QString getWifiFirmwareDownloadDirectory() const;
    QString getApexFirmwareDownloadDirectory() const;
    QString getStagingDirectory(domain::FirmwareEdition edition) const;

    // The download folder followed by "/"; the folder is created with its parents when missing.
    QString getDownloadDirectoryPath(domain::FirmwareEdition edition) const;
    // The entries directly in `folder` (files and folders, by name); empty when it does not exist.
    QFileInfoList getFileListFromDirectory(const QString& folder) const;
    // The sizes of the files directly in `folder` added up, in whole kilobytes.
    qint64 getSizeOfDirectoryInKb(const QString& folder) const;

    // The bytes of the file `fileName` directly in the folder; a name that is not a plain file name, or a
    // file that cannot be read, is logged and throws std::runtime_error.
    QByteArray readFile(const QString& folder, const QString& fileName) const;

private:
    QString folder(const QString& relative) const;

    QString m_documentsFolder;
};

} // namespace infra
