#pragma once

#include <QObject>

class QLocalServer;

namespace tools {

// Test builds only: each connection to the local socket receives a JSON listing of the widgets on screen
// (class, object name, text, global rectangle of the visible part, enabled, focus), so that a driver outside
// the process can click and type at them with real input events. Started only when the environment variable
// QUORVANE_WIDGET_LISTING names the socket's path.
class WidgetListingServer : public QObject
{
    Q_OBJECT

public:
    static void startFromEnvironment(QObject* owner);

private:
    WidgetListingServer(const QString& path, QObject* parent);
    void answerNext();

    QLocalServer* m_server;
};

} // namespace tools
