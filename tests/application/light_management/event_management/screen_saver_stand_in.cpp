/*
 * Exports its slots on the session bus under the screen saver's path and name, and notes each
 * incoming call as a line of text.
 */
#include "screen_saver_stand_in.h"

namespace test::light_management {
namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

} // namespace

ScreenSaverStandIn::ScreenSaverStandIn()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes up before the name, so whoever sees the name finds the object; if exporting
    // fails, the name is not requested.
    m_registered
        = bus.registerObject(path, this, QDBusConnection::ExportAllSlots) && bus.registerService(service);
}

ScreenSaverStandIn::~ScreenSaverStandIn()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(service);
    bus.unregisterObject(path);
}

uint ScreenSaverStandIn::Inhibit(const QString& application, const QString&)
{
    m_calls.append(QStringLiteral("Inhibit ") + application);
    return m_nextCookie++;
}

void ScreenSaverStandIn::UnInhibit(uint cookie)
{
    m_calls.append(QStringLiteral("UnInhibit ") + QString::number(cookie));
}

} // namespace test::light_management
