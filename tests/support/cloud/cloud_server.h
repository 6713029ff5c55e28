#pragma once

#include "support/cloud/test_certificate_authority.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <utility>

namespace test::cloud {

// A cloud service for tests: HTTPS on 127.0.0.1 at a free port with a certificate of a test authority, a
// table of resources (method and whole-path pattern) that simulators fill and extend, and a log of every
// request. A request no resource takes is answered 404.
class CloudServer : public QAbstractHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        // Names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };
    struct Reply
    {
        int status = 200;
        QByteArray body = QByteArrayLiteral("{}");
        QByteArray contentType = QByteArrayLiteral("application/json");
        QList<std::pair<QByteArray, QByteArray>> headers;
        // Without a length the body ends when the connection closes.
        bool announcesLength = true;
        // Only this many bytes of the body go out (the whole length announced), then the connection closes,
        // or stays open without sending more when `stalls`.
        std::optional<qsizetype> sentBytes;
        bool stalls = false;

        static Reply with(
            int status, QByteArray body, QByteArray contentType = QByteArrayLiteral("application/json"))
        {
            Reply reply;
            reply.status = status;
            reply.body = std::move(body);
            reply.contentType = std::move(contentType);
            return reply;
        }
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit CloudServer(const TestCertificateAuthority& authority = TestCertificateAuthority::trusted());

    // "https://127.0.0.1:<port>".
    QString baseAddress() const { return QStringLiteral("https://") + hostName(); }
    // "127.0.0.1:<port>".
    QString hostName() const;

    // Later routes take precedence, so a test can replace a resource.
    void route(const QByteArray& method, const QString& pathPattern, Handler handler);
    const QList<Request>& requests() const { return m_requests; }
    // The requests whose path matches `pathPattern` completely.
    QList<Request> requestsTo(const QString& pathPattern) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route
    {
        QByteArray method;
        QRegularExpression path;
        Handler handler;
    };

    static Request recorded(const QHttpServerRequest& request);
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply);

    quint16 m_port = 0;
    QList<Route> m_routes;
    QList<Request> m_requests;
};

} // namespace test::cloud
