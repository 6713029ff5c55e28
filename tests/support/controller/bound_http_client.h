#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <optional>

namespace test {

// Plain HTTP/1.1 requests from a socket bound to a chosen local address, as a controller on its own
// address makes them. Blocks for at most a few seconds: only for servers that run in other threads or
// processes.
class BoundHttpClient
{
public:
    struct Answer
    {
        int status = 0;
        QByteArray body;
    };

    explicit BoundHttpClient(QHostAddress from);

    // `target` goes on the request line as it is. None when no connection could be made or no complete
    // answer came.
    std::optional<Answer> request(
        const QHostAddress& host, quint16 port, const QByteArray& method, const QByteArray& target) const;
    std::optional<Answer> get(const QString& url) const;

private:
    QHostAddress m_from;
};

} // namespace test
