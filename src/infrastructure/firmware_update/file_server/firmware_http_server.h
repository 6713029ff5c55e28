#pragma once

#include "infrastructure/firmware_update/file_server/firmware_file_request_handler.h"

#include <QAbstractHttpServer>

#include <functional>

namespace infra {

// The HTTP side of the firmware file server: every request is answered as the handler decides, and the
// answer is reported (what was served, what failed).
class FirmwareHttpServer : public QAbstractHttpServer
{
public:
    using Report = std::function<void(const FirmwareFileRequestHandler::Answer&)>;

    FirmwareHttpServer(FirmwareFileRequestHandler handler, Report report);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    FirmwareFileRequestHandler m_handler;
    Report m_report;
};

} // namespace infra
