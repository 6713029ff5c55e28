#pragma once

#include "foundation/streams/stream_controller.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

namespace infra {

// Incoming links of the application's own URL scheme. The desktop starts the program anew for a link
// (the desktop entry registers the scheme); a start that finds a running instance hands its links over a
// per-user local socket and ends, so the running instance receives them on uriLinkStream. Every such start,
// with links or without, is announced by anotherStart: the user asked for the application.
class AppLinksHelper : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This process receives the links.
        primary,
        // A running instance got the links; this process should end.
        handedOver,
    };

    AppLinksHelper(QString scheme, QString serverName, QObject* parent = nullptr);
    ~AppLinksHelper() override;

    // Becomes the receiving instance, or hands the links among `arguments` to the running one.
    Role claim(const QStringList& arguments);
    foundation::Stream<QUrl> uriLinkStream() const;

    // A socket only the user can reach: in the user's private runtime folder when there is one.
    static QString defaultServerName();

Q_SIGNALS:
    // A later start found this instance and ended.
    void anotherStart();

private:
    QStringList linksAmong(const QStringList& arguments) const;
    bool handOver(const QStringList& links) const;
    void listen();
    void onConnection();
    void readLinks(QLocalSocket* socket);

    QString m_scheme;
    QString m_serverName;
    QLocalServer* m_server = nullptr;
    foundation::StreamController<QUrl> m_links;
};

} // namespace infra
