#pragma once

#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/firmware_update/file_server/file_server_settings.h"

#include <QByteArray>

namespace infra {

// Decides the answer to one request to the firmware file server. Only the controller is answered (403 to
// anyone else, who neither counts nor fails the update); only GET is allowed (405); the decoded path must
// be exactly "/" + token + "/" + a file of the package, never judged by its query. A request of the
// controller that finds no file fails the update.
class FirmwareFileRequestHandler
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        // Whole kilobytes handed out, for a file that was served.
        qint64 servedKilobytes = 0;
        // The controller asked for something it cannot get.
        bool failed = false;
    };

    FirmwareFileRequestHandler(DocumentsFirmwareFilesHelper files, FileServerSettings settings);

    Answer answer(const QByteArray& method, const QHostAddress& peer, const QString& decodedPath) const;

private:
    // The package file that the path names, or empty.
    QString fileNamed(const QString& decodedPath) const;

    DocumentsFirmwareFilesHelper m_files;
    FileServerSettings m_settings;
};

} // namespace infra
