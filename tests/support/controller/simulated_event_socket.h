#pragma once

#include "support/controller/test_certificate.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

class QWebSocket;
class QWebSocketServer;

namespace test {

// The controller's secure event socket for tests: a WebSocket server with the test certificate on a
// loopback address, recording what clients send and pushing frames to them.
class SimulatedEventSocket : public QObject
{
    Q_OBJECT

public:
    // Listens on `port` (0: a free one).
    explicit SimulatedEventSocket(const QHostAddress& address,
        const TestCertificate& certificate = TestCertificate::primary(), quint16 port = 0);
    ~SimulatedEventSocket() override;

    quint16 port() const;
    // Connections whose handshake completed, over the server's life.
    int connectionCount() const { return m_connectionCount; }
    int openConnections() const { return static_cast<int>(m_clients.size()); }
    // Text frames received from clients, in arrival order.
    const QStringList& received() const { return m_received; }

    void pushText(const QString& frame);
    void pushBinary(const QByteArray& frame);
    // Pings every client. A client answers only once it has handled each frame pushed before the ping, so
    // the answers tell that those frames went through: no fixed wait is needed for frames that must have
    // no effect.
    void ping();
    int pongCount() const { return m_pongCount; }

Q_SIGNALS:
    void textReceived();

private:
    void onConnection();

    QWebSocketServer* m_server;
    QList<QWebSocket*> m_clients;
    QStringList m_received;
    int m_connectionCount = 0;
    int m_pongCount = 0;
};

} // namespace test
