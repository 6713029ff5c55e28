#include "infrastructure/event_management/om_web_socket.h"

#include "foundation/async/time_source.h"
#include "infrastructure/quorvane_connection/pinned_ssl_configuration.h"

#include <QWebSocket>

#include <QCoro/QCoroWebSocket>

#include <stdexcept>
#include <utility>

namespace infra {
namespace {

using namespace std::chrono_literals;

// The connection time-out of the REST client.
constexpr auto openBound = 8s;

// A socket may still be inside one of its signals when its last holder lets go.
std::shared_ptr<QWebSocket> makeSocket()
{
    return std::shared_ptr<QWebSocket>(new QWebSocket, [](QWebSocket* socket) {
        socket->abort();
        socket->deleteLater();
    });
}

} // namespace

OmWebSocket::OmWebSocket(std::shared_ptr<const CertificatePinStore> pins)
    : m_pins(std::move(pins))
{
}

QCoro::Task<std::shared_ptr<QWebSocket>> OmWebSocket::connect(QString url)
{
    const QUrl address(url);
    auto socket = makeSocket();
    std::erase_if(m_opened, [](const std::weak_ptr<QWebSocket>& opened) { return opened.expired(); });
    m_opened.push_back(socket);
    socket->setSslConfiguration(pinnedOnlySslConfiguration());
    QWebSocket* raw = socket.get();
    QObject::connect(raw, &QWebSocket::sslErrors, raw,
        [pins = m_pins, raw, host = address.host()](const QList<QSslError>& errors) {
            if (matchesPin(*pins, host, raw->sslConfiguration().peerCertificate()))
                raw->ignoreSslErrors(errors);
        });
    auto awaitable = qCoro(raw);
    auto opening = awaitable.open(address, foundation::TimeSource::scaled(openBound));
    const bool opened = co_await std::move(opening);
    if (!opened || socket->state() != QAbstractSocket::ConnectedState)
        throw std::runtime_error(
            "WebSocket to " + url.toStdString() + " not opened: " + socket->errorString().toStdString());
    co_return socket;
}

void OmWebSocket::closeAll()
{
    for (const std::weak_ptr<QWebSocket>& opened : std::exchange(m_opened, {})) {
        if (const auto socket = opened.lock())
            socket->abort();
    }
}

} // namespace infra
