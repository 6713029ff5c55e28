#include "infrastructure/firmware_update/file_server/firmware_http_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

namespace infra {

FirmwareHttpServer::FirmwareHttpServer(FirmwareFileRequestHandler handler, Report report)
    : m_handler(std::move(handler))
    , m_report(std::move(report))
{
}

bool FirmwareHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QByteArray method = request.method() == QHttpServerRequest::Method::Get
        ? QByteArrayLiteral("GET")
        : QByteArrayLiteral("OTHER");
    const FirmwareFileRequestHandler::Answer answer
        = m_handler.answer(method, socket->peerAddress(), request.url().path(QUrl::FullyDecoded));
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    responder.writeHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/octet-stream"));
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(answer.body.size()));
    if (answer.status == 200)
        responder.writeHeader(QByteArrayLiteral("X-Stream-Progress"), QByteArrayLiteral("true"));
    responder.writeBody(answer.body);
    m_report(answer);
    return true;
}

void FirmwareHttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) { }

} // namespace infra
