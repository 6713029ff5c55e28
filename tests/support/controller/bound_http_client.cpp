#include "support/controller/bound_http_client.h"

#include <QTcpSocket>
#include <QUrl>

namespace test {
namespace {

constexpr int waitMs = 5000;

// Status and body once the answer is complete (headers and Content-Length bytes of body).
std::optional<BoundHttpClient::Answer> parsed(const QByteArray& received)
{
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    const QByteArray body = received.mid(headerEnd + 4);
    if (body.size() < length)
        return std::nullopt;
    return BoundHttpClient::Answer { lines.first().split(' ').value(1).toInt(), body.left(length) };
}

} // namespace

BoundHttpClient::BoundHttpClient(QHostAddress from)
    : m_from(std::move(from))
{
}

std::optional<BoundHttpClient::Answer> BoundHttpClient::request(
    const QHostAddress& host, quint16 port, const QByteArray& method, const QByteArray& target) const
{
    QTcpSocket socket;
    if (!socket.bind(m_from))
        return std::nullopt;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(waitMs))
        return std::nullopt;
    socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: " + host.toString().toLatin1() + ':'
        + QByteArray::number(port) + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    QByteArray received;
    while (!parsed(received) && socket.waitForReadyRead(waitMs))
        received += socket.readAll();
    received += socket.readAll();
    return parsed(received);
}

std::optional<BoundHttpClient::Answer> BoundHttpClient::get(const QString& url) const
{
    const QUrl address(url);
    return request(QHostAddress(address.host()), static_cast<quint16>(address.port()), "GET",
        address.path(QUrl::FullyEncoded).toUtf8());
}

} // namespace test
