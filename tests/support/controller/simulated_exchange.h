#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace test {

// One request as the simulated controller received it.
struct SimulatedRequest
{
    QByteArray method;
    // The request target without the leading "/", exactly as it came over the wire.
    QString target;
    // The target without the signing items ("username=", "macAdr=", "hmac="): what the controller acts on.
    QString path;
    QByteArray body;
    // Header names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QString user;
    // The "macAdr=" value, empty without a filter.
    QString macFilter;
    bool signatureValid = false;
    qint64 receivedAtMs = 0;
};

// "METHOD path", with the body appended when there is one.
inline QString requestLine(const SimulatedRequest& request)
{
    QString line = QString::fromLatin1(request.method) + u' ' + request.path;
    if (!request.body.isEmpty())
        line += u' ' + QString::fromUtf8(request.body);
    return line;
}

// What a handler answers.
struct SimulatedReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    // Sent besides the change headers.
    QList<std::pair<QByteArray, QByteArray>> headers {};
};

// Ways to misbehave, used once each by the next requests in order.
enum class Fault {
    // Read the request and never answer.
    neverAnswer,
    // Announce a longer body than is sent, then close the connection.
    dropBody,
    // Answer 200 with a body that is not UTF-8.
    malformedUtf8,
    // Send the real answer's head and the first 100 bytes of its body (half of a shorter one), then close the
    // connection.
    cutBody,
    // Read the request and close the connection without an answer.
    dropConnection,
    // Carry the request out, then close the connection before the answer: a write takes effect unseen.
    appliedAnswerLost,
};

} // namespace test
