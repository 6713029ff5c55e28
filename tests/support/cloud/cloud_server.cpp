/*
 * Runs an HTTPS server on the loopback address whose answers come from a table of handlers. Each
 * incoming request is copied into a plain record, logged, and matched against the routes; the
 * first match produces a reply, which one function writes to the socket. Requests without a match
 * fall through to the 404 answer. Replies can also leave out their length or break off, to play a
 * faulty transfer.
 */
#include "support/cloud/cloud_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include <stdexcept>

namespace test::cloud {
namespace {

QByteArray methodText(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QByteArrayLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QByteArrayLiteral("PUT");
    case QHttpServerRequest::Method::Post:
        return QByteArrayLiteral("POST");
    case QHttpServerRequest::Method::Delete:
        return QByteArrayLiteral("DELETE");
    default:
        return QByteArrayLiteral("OTHER");
    }
}

QRegularExpression wholePath(const QString& pattern)
{
    // Anchoring makes the pattern cover the whole path, so "/" doesn't also match
    // "/account/logout".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

CloudServer::CloudServer(const TestCertificateAuthority& authority)
{
    sslSetup(authority.serverCertificate, authority.serverKey);
    // Port 0 lets the system pick a free port, and a result of 0 means that listening failed.
    m_port = listen(QHostAddress(QHostAddress::LocalHost), 0);
    if (m_port == 0)
        throw std::runtime_error("the cloud server cannot listen on 127.0.0.1");
}

QString CloudServer::hostName() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

void CloudServer::route(const QByteArray& method, const QString& pathPattern, Handler handler)
{
    // Lookup stops at the first match, so putting new routes in front lets them override older
    // ones.
    m_routes.prepend({ method, wholePath(pathPattern), std::move(handler) });
}

QList<CloudServer::Request> CloudServer::requestsTo(const QString& pathPattern) const
{
    const QRegularExpression path = wholePath(pathPattern);
    QList<Request> matching;
    for (const Request& request : m_requests) {
        if (path.match(request.path).hasMatch())
            matching.append(request);
    }
    return matching;
}

CloudServer::Request CloudServer::recorded(const QHttpServerRequest& request)
{
    Request seen { methodText(request.method()), request.url().path(), request.query(), {}, request.body() };
    // Lower-case keys make lookups independent of case; when a header repeats, the last value
    // wins.
    for (const auto& [name, value] : request.headers())
        seen.headers.insert(name.toLower(), value);
    return seen;
}

bool CloudServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const Request seen = recorded(request);
    // Logged before routing, so requests that end in a 404 are recorded too.
    m_requests.append(seen);
    for (const Route& route : m_routes) {
        if (route.method == seen.method && route.path.match(seen.path).hasMatch()) {
            answer(request, socket, route.handler(seen));
            return true;
        }
    }
    // Returning false makes the base class call missingHandler().
    return false;
}

void CloudServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    answer(request, socket, Reply::with(404, QByteArrayLiteral("{\"error\":\"not_found\"}")));
}

void CloudServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
    if (reply.announcesLength)
        responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    // The announced length is that of the full body. With a body of 100 bytes and sentBytes 40,
    // the client is told 100 and gets 40.
    responder.writeBody(reply.sentBytes ? reply.body.left(*reply.sentBytes) : reply.body);
    // Without a length, closing marks the end of the body; with a cut body, closing breaks the
    // transfer off, unless the reply stalls and leaves the client waiting.
    if (!reply.announcesLength || (reply.sentBytes && !reply.stalls))
        socket->disconnectFromHost();
}

} // namespace test::cloud
