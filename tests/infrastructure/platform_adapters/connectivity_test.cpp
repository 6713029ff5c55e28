#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"
#include "infrastructure/platform_adapters/connectivity/wifi_connection_repository.h"
#include "infrastructure/platform_adapters/host_permission_adapter.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <stdexcept>

using domain::PermissionStatus;
using domain::WifiConnectionStatus;
using domain::WifiConnectivityStatus;
using infra::ConnectivityKind;
using infra::ConnectivityKinds;

namespace domain {

void PrintTo(const WifiConnectivityStatus& status, std::ostream* out)
{
    *out << "{" << static_cast<int>(status.status) << ", "
         << qPrintable(status.name.value_or(QStringLiteral("<none>"))) << "}";
}

} // namespace domain

namespace {

using namespace std::chrono_literals;

struct ScriptedConnectivity : infra::NetworkConnectivity
{
    QCoro::Task<ConnectivityKinds> checkConnectivity() override
    {
        const ConnectivityKinds kinds = current;
        co_return kinds;
    }
    foundation::Stream<ConnectivityKinds> onConnectivityChanged() override { return changes.stream(); }

    ConnectivityKinds current { ConnectivityKind::none };
    foundation::StreamController<ConnectivityKinds> changes;
};

struct ScriptedNetworkInfo : infra::WifiNetworkInfo
{
    QCoro::Task<std::optional<QString>> getWifiIP() override
    {
        const std::optional<QString> ip = wifiIp;
        co_return ip;
    }
    QCoro::Task<std::optional<QString>> getWifiName() override
    {
        ++nameReads;
        if (nameFails)
            throw std::runtime_error("no radio");
        // A copy: co_return of a member moves from it.
        const std::optional<QString> name = wifiName;
        co_return name;
    }

    std::optional<QString> wifiIp;
    std::optional<QString> wifiName;
    bool nameFails = false;
    int nameReads = 0;
};

struct CountingPlatform : infra::PermissionPlatform
{
    PermissionStatus status(domain::Permission) override
    {
        ++asked;
        return current;
    }
    bool shouldShowRequestRationale(domain::Permission) override { return false; }
    bool isServiceEnabled(domain::Permission) override { return serviceEnabled; }

    PermissionStatus current = PermissionStatus::granted;
    bool serviceEnabled = true;
    int asked = 0;
};

class WifiRepositoryTest : public ::testing::Test
{
protected:
    WifiRepositoryTest()
    {
        m_subscription = repository.wifiConnectivityChanges().listen(
            [this](const WifiConnectivityStatus& status) { statuses.push_back(status); });
    }

    std::vector<WifiConnectivityStatus> after(ConnectivityKinds kinds)
    {
        test::spinEventLoop();
        statuses.clear();
        EXPECT_FALSE(test::runTask(repository.onConnectivityEventOccurred(kinds)).threw());
        test::spinEventLoop(20ms);
        return std::exchange(statuses, {});
    }

    std::shared_ptr<ScriptedConnectivity> connectivity = std::make_shared<ScriptedConnectivity>();
    std::shared_ptr<ScriptedNetworkInfo> network = std::make_shared<ScriptedNetworkInfo>();
    std::shared_ptr<CountingPlatform> permissions = std::make_shared<CountingPlatform>();
    infra::WifiConnectionRepository repository { connectivity, network,
        std::make_shared<infra::LocationPermissionInvoker>(
            permissions, std::make_shared<infra::HostPermissionAdapter>()) };
    std::vector<WifiConnectivityStatus> statuses;

private:
    foundation::StreamSubscription m_subscription;
};

const WifiConnectivityStatus connectedWithoutName { WifiConnectionStatus::connected, std::nullopt };
const WifiConnectivityStatus notConnected { WifiConnectionStatus::notConnected, std::nullopt };
const WifiConnectivityStatus office { WifiConnectionStatus::connected, QStringLiteral("Office 5G") };

TEST_F(WifiRepositoryTest, FirstStatusIsUnknownBeforeAnyCheck)
{
    test::spinEventLoop();
    EXPECT_EQ(statuses, std::vector { WifiConnectivityStatus {} });
}

TEST_F(WifiRepositoryTest, KindsDecideTheStatus)
{
    network->wifiName = QStringLiteral("\"Office \"5G\"\"");
    EXPECT_EQ(
        after({ ConnectivityKind::ethernet, ConnectivityKind::wifi }), std::vector { connectedWithoutName });
    EXPECT_EQ(permissions->asked, 0);
    EXPECT_EQ(after({ ConnectivityKind::wifi }), std::vector { office });
    EXPECT_EQ(after({ ConnectivityKind::other }), std::vector { notConnected });
}

TEST_F(WifiRepositoryTest, NoneWhileAWifiAddressRemainsGivesConnectedTwice)
{
    network->wifiIp = QStringLiteral("10.0.0.2");
    network->wifiName = QStringLiteral("Lab");
    const WifiConnectivityStatus lab { WifiConnectionStatus::connected, QStringLiteral("Lab") };
    EXPECT_EQ(after({ ConnectivityKind::none }), (std::vector { lab, lab }));
}

TEST_F(WifiRepositoryTest, RefusedPermissionGivesNoNameAndIsNotAskedAgain)
{
    permissions->current = PermissionStatus::denied;
    network->wifiName = QStringLiteral("Lab");
    EXPECT_EQ(after({ ConnectivityKind::wifi }), std::vector { connectedWithoutName });
    EXPECT_EQ(after({ ConnectivityKind::wifi }), std::vector { connectedWithoutName });
    EXPECT_EQ(permissions->asked, 1);
    EXPECT_EQ(network->nameReads, 0);
}

TEST_F(WifiRepositoryTest, SwitchedOffLocationServiceGivesNoName)
{
    permissions->serviceEnabled = false;
    network->wifiName = QStringLiteral("Lab");
    EXPECT_EQ(after({ ConnectivityKind::wifi }), std::vector { connectedWithoutName });
    EXPECT_EQ(network->nameReads, 0);
}

TEST_F(WifiRepositoryTest, FailingNameReadIsLoggedAndGivesNoName)
{
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("connection"), true);
    test::LogCapture log;
    network->nameFails = true;
    EXPECT_EQ(after({ ConnectivityKind::wifi }), std::vector { connectedWithoutName });
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("connection"), false);
    EXPECT_EQ(log.lines, QStringList { "networkInfo getWifiName threw: no radio" });
}

TEST_F(WifiRepositoryTest, FollowsChangesOnceAndChecksOnRequest)
{
    repository.subscribeToConnectivityChanges();
    repository.subscribeToConnectivityChanges();
    test::spinEventLoop();
    statuses.clear();
    connectivity->changes.add({ ConnectivityKind::ethernet });
    test::spinEventLoop(20ms);
    EXPECT_EQ(statuses, std::vector { connectedWithoutName });

    statuses.clear();
    connectivity->current = { ConnectivityKind::none };
    ASSERT_FALSE(test::runTask(repository.triggerCheck()).threw());
    test::spinEventLoop(20ms);
    EXPECT_EQ(statuses, std::vector { notConnected });

    statuses.clear();
    repository.dispose();
    connectivity->changes.add({ ConnectivityKind::ethernet });
    test::spinEventLoop(20ms);
    EXPECT_TRUE(statuses.empty());
}

TEST(SourceAddressTest, FirstAddressThatReachesTheControllerAfterLoggedFailures)
{
    QTcpServer controller;
    ASSERT_TRUE(controller.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    auto tester = std::make_shared<infra::SocketConnectionTester>(controller.serverPort());
    // 192.0.2.1 is a documentation address no computer has, so binding to it fails before anything is sent;
    // an IPv6 source is not tried.
    infra::SourceIpAddressResolver resolver(tester, [] {
        return QStringList { "192.0.2.1", "::1", "127.0.0.5", "127.0.0.6" };
    });
    test::LogCapture log;
    EXPECT_EQ(test::runTask(resolver.resolveSourceIpAddress(QStringLiteral("127.0.0.1"))).value,
        std::optional<QString>(QStringLiteral("127.0.0.5")));
    EXPECT_EQ(
        log.lines, (QStringList { "Failed to connect to 127.0.0.1", "Failed to connect to 127.0.0.1" }));
}

TEST(SourceAddressTest, NoAddressReachesAClosedPort)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    infra::SourceIpAddressResolver resolver(std::make_shared<infra::SocketConnectionTester>(closedPort),
        [] { return QStringList { "127.0.0.1" }; });
    test::LogCapture log;
    EXPECT_EQ(test::runTask(resolver.resolveSourceIpAddress(QStringLiteral("127.0.0.1"))).value,
        std::optional<std::optional<QString>>(std::optional<QString>()));
    EXPECT_EQ(log.lines, QStringList { "Failed to connect to 127.0.0.1" });
}

TEST(SourceAddressTest, HostAddressesLeaveOutLoopbackLinkLocalAndIpv6)
{
    for (const QString& address : infra::SourceIpAddressResolver::localAddresses()) {
        const QHostAddress ip(address);
        EXPECT_EQ(ip.protocol(), QAbstractSocket::IPv4Protocol) << qPrintable(address);
        EXPECT_FALSE(ip.isLoopback() || ip.isLinkLocal()) << qPrintable(address);
    }
}

} // namespace
