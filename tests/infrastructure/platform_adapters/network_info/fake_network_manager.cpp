#include "fake_network_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace test {

FakeNetworkManager::FakeNetworkManager(Objects objects)
    : m_objects(std::move(objects))
{
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
}

QString FakeNetworkManager::introspect(const QString&) const
{
    return {};
}

bool FakeNetworkManager::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.member() != QStringLiteral("GetManagedObjects"))
        return false;
    connection.send(message.createReply(QVariant::fromValue(m_objects)));
    return true;
}

} // namespace test
