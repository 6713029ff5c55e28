#include "infrastructure/platform_adapters/connectivity/host_network_info.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QNetworkInterface>

#include <QCoro/QCoroSignal>

#include <stdexcept>

namespace infra {
namespace {

const QString networkManager = QStringLiteral("org.freedesktop.NetworkManager");
constexpr uint wifiDeviceType = 2;

using Properties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Properties>;

ManagedObjects managedObjects(const QDBusMessage& reply)
{
    ManagedObjects objects;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return objects;
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument >> objects;
    return objects;
}

// The SSID of the access point the first active Wi-Fi device is connected to.
std::optional<QString> activeSsid(const ManagedObjects& objects)
{
    for (const Properties& interfaces : objects) {
        const QVariantMap device = interfaces.value(networkManager + QStringLiteral(".Device"));
        if (device.value(QStringLiteral("DeviceType")).toUInt() != wifiDeviceType)
            continue;
        const QVariantMap wireless = interfaces.value(networkManager + QStringLiteral(".Device.Wireless"));
        const auto accessPoint
            = qvariant_cast<QDBusObjectPath>(wireless.value(QStringLiteral("ActiveAccessPoint")));
        const QVariantMap point
            = objects.value(accessPoint).value(networkManager + QStringLiteral(".AccessPoint"));
        const QByteArray ssid = point.value(QStringLiteral("Ssid")).toByteArray();
        if (!ssid.isEmpty())
            return QString::fromUtf8(ssid);
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QString>> HostNetworkInfo::getWifiIP()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        if (interface.type() != QNetworkInterface::Wifi
            || !interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                co_return entry.ip().toString();
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> HostNetworkInfo::getWifiName()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    const QDBusMessage call
        = QDBusMessage::createMethodCall(networkManager, QStringLiteral("/org/freedesktop"),
            QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    // D-Bus calls end with a time-out of their own, so the wait is bounded.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    auto finishing = qCoro(watcher, &QDBusPendingCallWatcher::finished);
    co_await std::move(finishing);
    const QDBusMessage reply = watcher->reply();
    watcher->deleteLater();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // No NetworkManager on this computer: the name is unknown, which is no failure.
        if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"))
            co_return std::nullopt;
        throw std::runtime_error(reply.errorMessage().toStdString());
    }
    co_return activeSsid(managedObjects(reply));
}

} // namespace infra
