/*
 * Runs a TLS WebSocket server that keeps each accepted client in one list, which the push and ping
 * calls walk. Incoming text and pongs are recorded through signal handlers, so a test needs a
 * running event loop between sending something and reading the counters. A client leaves the list
 * when it disconnects, while the totals keep counting over the object's life.
 */
#include "support/controller/simulated_event_socket.h"

#include <QSslConfiguration>
#include <QWebSocket>
#include <QWebSocketServer>

namespace test {

SimulatedEventSocket::SimulatedEventSocket(
    const QHostAddress& address, const TestCertificate& certificate, quint16 port)
    : m_server(new QWebSocketServer(QStringLiteral("Quorvane events"), QWebSocketServer::SecureMode, this))
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate.certificate);
    configuration.setPrivateKey(certificate.key);
    // As a server, this asks clients for no certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(configuration);
    m_server->listen(address, port);
    connect(m_server, &QWebSocketServer::newConnection, this, &SimulatedEventSocket::onConnection);
}

SimulatedEventSocket::~SimulatedEventSocket()
{
    m_server->close();
}

quint16 SimulatedEventSocket::port() const
{
    return m_server->serverPort();
}

void SimulatedEventSocket::pushText(const QString& frame)
{
    for (QWebSocket* client : std::as_const(m_clients))
        client->sendTextMessage(frame);
}

void SimulatedEventSocket::pushBinary(const QByteArray& frame)
{
    for (QWebSocket* client : std::as_const(m_clients))
        client->sendBinaryMessage(frame);
}

void SimulatedEventSocket::ping()
{
    for (QWebSocket* client : std::as_const(m_clients))
        client->ping();
}

void SimulatedEventSocket::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied until it
    // returns null.
    while (QWebSocket* client = m_server->nextPendingConnection()) {
        // The socket starts as the server's child; from here on this object owns it.
        client->setParent(this);
        ++m_connectionCount;
        m_clients.append(client);
        connect(client, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            m_received.append(text);
            Q_EMIT textReceived();
        });
        connect(client, &QWebSocket::pong, this, [this] { ++m_pongCount; });
        // The client leaves the list first, so no later push reaches it. It is deleted later
        // because its own signal is still being delivered.
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            m_clients.removeAll(client);
            client->deleteLater();
        });
    }
}

} // namespace test
