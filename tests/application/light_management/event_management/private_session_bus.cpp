/*
 * Launches dbus-daemon on a socket in a temporary folder and points DBUS_SESSION_BUS_ADDRESS at
 * it.
 */
#include "private_session_bus.h"

#include "support/run_task.h"

#include <QFile>

namespace test::light_management {

void PrivateSessionBus::SetUp()
{
    const QString socket = m_folder.filePath(QStringLiteral("bus"));
    m_daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
            QStringLiteral("--address=unix:path=") + socket });
    ASSERT_TRUE(m_daemon.waitForStarted());
    // A started process need not be listening yet, so this polls for its socket, 100 times 20 ms
    // or about two seconds at most.
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
        spinEventLoop(std::chrono::milliseconds(20));
    ASSERT_TRUE(QFile::exists(socket));
    qputenv("DBUS_SESSION_BUS_ADDRESS", (QStringLiteral("unix:path=") + socket).toUtf8());
}

void PrivateSessionBus::TearDown()
{
    m_daemon.kill();
    m_daemon.waitForFinished();
}

} // namespace test::light_management
