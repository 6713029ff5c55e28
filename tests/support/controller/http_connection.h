#pragma once

#include "support/controller/simulated_exchange.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <optional>

namespace test {

// One HTTP/1.1 connection of the simulated controller: parses requests (Content-Length bodies, keep-alive)
// and writes the answers it is given.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    struct Raw
    {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    using RequestHandler = std::function<void(HttpConnection&, const Raw&)>;

    HttpConnection(QTcpSocket* socket, RequestHandler handler, QObject* parent);

    void answer(int status, const QByteArray& contentType, const QByteArray& body,
        const QList<std::pair<QByteArray, QByteArray>>& headers);
    // Sends the headers and part of the announced body, then drops the connection.
    void answerTruncated(const QList<std::pair<QByteArray, QByteArray>>& headers);
    // Sends the answer's head, announcing the whole body, and only its first `keptBytes`; then drops the
    // connection.
    void answerCut(int status, const QByteArray& contentType, const QByteArray& body,
        const QList<std::pair<QByteArray, QByteArray>>& headers, qsizetype keptBytes);
    // Drops the connection without an answer.
    void drop();

private:
    static QByteArray head(int status, const QByteArray& contentType, qsizetype bodySize,
        const QList<std::pair<QByteArray, QByteArray>>& headers);
    void readAvailable();
    std::optional<Raw> takeRequest();

    QPointer<QTcpSocket> m_socket;
    RequestHandler m_handler;
    QByteArray m_buffer;
};

} // namespace test
