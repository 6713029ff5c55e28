#include "infrastructure/platform_adapters/connectivity/socket_connection_tester.h"

#include "foundation/async/time_source.h"
#include "misc/logger.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <QCoro/QCoroSignal>

namespace infra {
namespace {

using namespace std::chrono_literals;

// An address that does not reach the controller must not hold the search for the system's long
// connection time-out.
constexpr auto connectBound = 3s;

} // namespace

SocketConnectionTester::SocketConnectionTester(quint16 port)
    : m_port(port)
{
}

QCoro::Task<bool> SocketConnectionTester::tryConnection(QString controllerIp, QString sourceAddress)
{
    QTcpSocket socket;
    const QHostAddress controller(controllerIp);
    const QHostAddress source(sourceAddress);
    const bool ipv4 = controller.protocol() == QAbstractSocket::IPv4Protocol
        && source.protocol() == QAbstractSocket::IPv4Protocol;
    if (ipv4 && socket.bind(source)) {
        // Connecting to an address starts at once; the next state change is the outcome, so a refusal ends
        // the try without waiting for the bound.
        socket.connectToHost(controller, m_port);
        if (socket.state() == QAbstractSocket::ConnectingState) {
            auto changing = qCoro(
                &socket, &QAbstractSocket::stateChanged, foundation::TimeSource::scaled(connectBound));
            co_await std::move(changing);
        }
    }
    if (socket.state() != QAbstractSocket::ConnectedState) {
        foundation::log(QStringLiteral("Failed to connect to ") + controllerIp);
        co_return false;
    }
    socket.disconnectFromHost();
    co_return true;
}

} // namespace infra
