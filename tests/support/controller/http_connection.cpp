/*
 * Turns the bytes of one TCP socket into requests for a handler and writes answers back, including
 * deliberately broken ones. Incoming bytes collect in a buffer until a whole request is there; the
 * handler then gets the connection and the request and may answer at once or later. The connection
 * owns its socket and deletes itself when the socket disconnects.
 */
#include "support/controller/http_connection.h"

namespace test {

HttpConnection::HttpConnection(QTcpSocket* socket, RequestHandler handler, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void HttpConnection::readAvailable()
{
    m_buffer += m_socket->readAll();
    // One read may bring several requests, or part of one; the loop takes the complete ones in
    // order and leaves the rest buffered.
    while (auto request = takeRequest())
        m_handler(*this, *request);
}

std::optional<HttpConnection::Raw> HttpConnection::takeRequest()
{
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    Raw raw;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    raw.method = requestLine.value(0);
    raw.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splits at the first colon, so a value such as "host:8080" stays whole.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            raw.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing or unreadable length counts as 0, meaning no body.
    const qsizetype length = raw.headers.value("content-length", "0").toLongLong();
    const qsizetype bodyStart = headerEnd + 4;
    // Nothing has been removed yet, so the next read parses the head again with more bytes.
    if (m_buffer.size() < bodyStart + length)
        return std::nullopt;
    raw.body = m_buffer.mid(bodyStart, length);
    m_buffer.remove(0, bodyStart + length);
    return raw;
}

void HttpConnection::answer(int status, const QByteArray& contentType, const QByteArray& body,
    const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    // The guarded pointer is null once the socket is gone, so a late answer is dropped.
    if (!m_socket)
        return;
    // Written apart: a body of megabytes is not copied behind its head first.
    m_socket->write(head(status, contentType, body.size(), headers));
    m_socket->write(body);
}

void HttpConnection::answerCut(int status, const QByteArray& contentType, const QByteArray& body,
    const QList<std::pair<QByteArray, QByteArray>>& headers, qsizetype keptBytes)
{
    if (!m_socket)
        return;
    // The head announces the full size, so the client notices the missing rest.
    m_socket->write(head(status, contentType, body.size(), headers) + body.left(keptBytes));
    m_socket->flush();
    m_socket->disconnectFromHost();
}

void HttpConnection::drop()
{
    if (m_socket)
        m_socket->abort();
}

QByteArray HttpConnection::head(int status, const QByteArray& contentType, qsizetype bodySize,
    const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

void HttpConnection::answerTruncated(const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    if (!m_socket)
        return;
    // Announces 100 bytes, though just 11 follow.
    QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n{\"partial\":";
    m_socket->write(out);
    m_socket->flush();
    m_socket->disconnectFromHost();
}

} // namespace test
