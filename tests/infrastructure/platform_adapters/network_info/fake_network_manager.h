#pragma once

#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMap>
#include <QVariantMap>

namespace test {

// Answers GetManagedObjects the way NetworkManager does, with the objects the test gives it.
class FakeNetworkManager : public QDBusVirtualObject
{
    Q_OBJECT

public:
    using Interfaces = QMap<QString, QVariantMap>;
    using Objects = QMap<QDBusObjectPath, Interfaces>;

    explicit FakeNetworkManager(Objects objects);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    Objects m_objects;
};

} // namespace test
