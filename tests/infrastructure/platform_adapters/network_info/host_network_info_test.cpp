#include "fake_network_manager.h"
#include "infrastructure/platform_adapters/connectivity/host_network_info.h"
#include "support/run_task.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString networkManager = QStringLiteral("org.freedesktop.NetworkManager");

// A private message bus that stands in for the system bus of this test program.
class PrivateSystemBus : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir folder;
        const QString address = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus"));
        daemon = new QProcess;
        daemon->start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
                QStringLiteral("--address=") + address });
        daemon->waitForStarted();
        for (int i = 0; i < 100 && !QFile::exists(folder.filePath(QStringLiteral("bus"))); ++i)
            test::spinEventLoop(std::chrono::milliseconds(20));
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    }
    static void TearDownTestSuite()
    {
        daemon->kill();
        daemon->waitForFinished();
        delete daemon;
    }

    static std::optional<QString> wifiName()
    {
        infra::HostNetworkInfo info;
        const auto outcome = test::runTask(info.getWifiName());
        EXPECT_FALSE(outcome.threw());
        return outcome.value.value_or(std::nullopt);
    }

    static inline QProcess* daemon = nullptr;
};

test::FakeNetworkManager::Objects wifiConnectedTo(const QByteArray& ssid)
{
    const QDBusObjectPath device(QStringLiteral("/org/freedesktop/NetworkManager/Devices/3"));
    const QDBusObjectPath wired(QStringLiteral("/org/freedesktop/NetworkManager/Devices/2"));
    const QDBusObjectPath point(QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7"));
    test::FakeNetworkManager::Objects objects;
    objects[wired][networkManager + QStringLiteral(".Device")] = { { QStringLiteral("DeviceType"), 1u } };
    objects[device][networkManager + QStringLiteral(".Device")] = { { QStringLiteral("DeviceType"), 2u } };
    objects[device][networkManager + QStringLiteral(".Device.Wireless")]
        = { { QStringLiteral("ActiveAccessPoint"), QVariant::fromValue(point) } };
    objects[point][networkManager + QStringLiteral(".AccessPoint")] = { { QStringLiteral("Ssid"), ssid } };
    return objects;
}

TEST_F(PrivateSystemBus, WifiNameIsTheSsidOfTheActiveAccessPointAndUnknownWithoutNetworkManager)
{
    EXPECT_EQ(wifiName(), std::nullopt);

    QDBusConnection bus = QDBusConnection::systemBus();
    ASSERT_TRUE(bus.isConnected());
    test::FakeNetworkManager manager(wifiConnectedTo(QByteArrayLiteral("Office 5G")));
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop"), &manager));
    ASSERT_TRUE(bus.registerService(networkManager));
    EXPECT_EQ(wifiName(), QStringLiteral("Office 5G"));
    bus.unregisterService(networkManager);
    bus.unregisterObject(QStringLiteral("/org/freedesktop"));
}

} // namespace
