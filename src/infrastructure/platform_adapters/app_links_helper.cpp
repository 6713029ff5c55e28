#include "infrastructure/platform_adapters/app_links_helper.h"

#include "misc/logger.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace infra {
namespace {

constexpr int handOverTimeoutMs = 2000;
// Links are short; a peer that sends more is not a starting instance of ours.
constexpr qint64 maximumBytesPerConnection = 64 * 1024;

} // namespace

AppLinksHelper::AppLinksHelper(QString scheme, QString serverName, QObject* parent)
    : QObject(parent)
    , m_scheme(std::move(scheme))
    , m_serverName(std::move(serverName))
{
}

AppLinksHelper::~AppLinksHelper() = default;

QString AppLinksHelper::defaultServerName()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/quorvane-links");
    return QStringLiteral("quorvane-links-") + QString::number(getuid());
}

AppLinksHelper::Role AppLinksHelper::claim(const QStringList& arguments)
{
    const QStringList links = linksAmong(arguments);
    if (handOver(links))
        return Role::handedOver;
    listen();
    for (const QString& link : links)
        m_links.add(QUrl(link));
    return Role::primary;
}

foundation::Stream<QUrl> AppLinksHelper::uriLinkStream() const
{
    return m_links.stream();
}

QStringList AppLinksHelper::linksAmong(const QStringList& arguments) const
{
    QStringList links;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare(m_scheme, Qt::CaseInsensitive) == 0)
            links.append(url.toString(QUrl::FullyEncoded));
    }
    return links;
}

// Runs before the event loop starts, so waiting here blocks nothing the user sees.
bool AppLinksHelper::handOver(const QStringList& links) const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    for (const QString& link : links)
        socket.write(link.toUtf8() + '\n');
    socket.flush();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(handOverTimeoutMs);
    return true;
}

void AppLinksHelper::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &AppLinksHelper::onConnection);
    if (m_server->listen(m_serverName))
        return;
    // Left behind by an instance that did not end cleanly (nobody answered on it above).
    QLocalServer::removeServer(m_serverName);
    m_server->listen(m_serverName);
}

void AppLinksHelper::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setReadBufferSize(maximumBytesPerConnection);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLinks(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            readLinks(socket);
            socket->deleteLater();
        });
        readLinks(socket);
        Q_EMIT anotherStart();
    }
}

void AppLinksHelper::readLinks(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QString line = QString::fromUtf8(socket->readLine()).trimmed();
        const QStringList links = linksAmong({ line });
        for (const QString& link : links) {
            const QUrl url(link);
            // Without the query: it may carry a login code.
            foundation::log(
                QStringLiteral("Link received: ") + url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment));
            m_links.add(url);
        }
    }
    if (socket->bytesAvailable() >= maximumBytesPerConnection)
        socket->abort();
}

} // namespace infra
