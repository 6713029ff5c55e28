#include "dashboard_fixture.h"

#include "infrastructure/platform_adapters/connectivity/socket_connection_tester.h"
#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"
#include "presentation/quorvane_session/dashboard_page/dialogs/firmware_update_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "support/controller/simulated_ota_update.h"
#include "support/controller/transport_fixture.h"
#include "support/firmware/firmware_package.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

using namespace std::chrono_literals;

// An address of no interface here: binding to it fails, so the search for the source address moves on
// without sending anything.
const QString foreignAddress = QStringLiteral("198.51.100.7");

// A firmware newer than the demo controller's stored on this computer, and the controller's update that
// fetches it from the application's file server.
class FirmwareUpdateTest : public test::DashboardFixture
{
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        registry.unregister<infra::SourceIpAddressResolver>();
        registry.registerFactory<infra::SourceIpAddressResolver>([source = serverAddress.toString()] {
            return std::make_shared<infra::SourceIpAddressResolver>(
                std::make_shared<infra::SocketConnectionTester>(), [source] {
                    return QStringList { foreignAddress, source };
                });
        });
        package.writeInto(infra::DocumentsFirmwareFilesHelper(documentsFolder())
                              .getDownloadDirectory(domain::FirmwareEdition::wifi));
    }

    QString title() const { return find<ui::OmLabel>(QStringLiteral("OmDialogTitle"))->text(); }
    bool titled(const QString& text) const
    {
        return find(QStringLiteral("OmDialogTitle")) != nullptr && title() == text;
    }
    QString shownPercent() const
    {
        const auto* text = find<ui::OmLabel>(QStringLiteral("UpdateProgressText"));
        return text ? text->text() : QString();
    }
    // As waitUntil, with the condition checked after each single pass of the event loop: what the dialog
    // shows is checked in the very pass that rendered its state, with no later pass to tidy up after it.
    static bool waitPassByPass(const std::function<bool()>& condition)
    {
        return test::waitUntilWith(condition, 10s, [] { QCoreApplication::processEvents(); });
    }
    static bool accepts(const QHostAddress& address, quint16 port)
    {
        QTcpSocket probe;
        probe.connectToHost(address, port);
        return probe.waitForConnected(1000);
    }

    // Two parts of 100 kB: with the description and the first part delivered, half has been served.
    const test::FirmwarePackage package
        = test::FirmwarePackage::generate(QStringLiteral("3.1.3-rc1"), { 100 * 1024, 100 * 1024 });
    const QHostAddress serverAddress = test::TransportFixture::nextProcessLoopbackAddress();
};

TEST_F(FirmwareUpdateTest, TheUpdateRunsFromTheOfferThroughTheRestartToTheLogout)
{
    test::SimulatedOtaUpdate ota(*controller, package.files, 50ms);
    ota.holdAfter(2);
    logInToSessionRoot();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("UpdateRightButton")) != nullptr; }));
    EXPECT_EQ(title(), QStringLiteral("Firmware update available"));
    QPointer dialog = find<ui::FirmwareUpdateDialog>(QStringLiteral("OmDialog"));
    ASSERT_NE(dialog, nullptr);
    shoot(QStringLiteral("firmware_update_offer"));

    tap(find(QStringLiteral("UpdateRightButton")));
    ASSERT_TRUE(waitUntil([&ota] { return ota.isHeld(); }, 10s));
    const QUrl ordered(ota.orderedUrl());
    EXPECT_EQ(ordered.host(), serverAddress.toString())
        << "served from the address that reaches the controller";
    const auto port = static_cast<quint16>(ordered.port());
    EXPECT_FALSE(accepts(QHostAddress(QStringLiteral("127.0.0.1")), port)) << "listening on no other address";
    ASSERT_TRUE(waitUntil([this] { return shownPercent() == QStringLiteral("48%"); }, 10s));
    QTest::qWait(500);
    EXPECT_EQ(shownPercent(), QStringLiteral("48%")) << "the bar holds below the reported half";
    shoot(QStringLiteral("firmware_update_progress"));

    ota.release();
    ota.holdAfter(3);
    ASSERT_TRUE(waitUntil([&ota] { return ota.isHeld(); }, 10s));
    EXPECT_TRUE(ota.allMatched());
    ota.report(QStringLiteral("UpdateOk"));
    ASSERT_TRUE(waitPassByPass([this] { return titled(QStringLiteral("Restart required")); }));
    EXPECT_FALSE(dialog->isProgressTimerRunning());
    EXPECT_EQ(find(QStringLiteral("UpdateProgressBar")), nullptr);
    EXPECT_NE(find(QStringLiteral("UpdateLeftButton")), nullptr);
    shoot(QStringLiteral("firmware_update_restart_required"));

    ota.report(QStringLiteral("Flashing"));
    ASSERT_TRUE(waitPassByPass([this] { return titled(QStringLiteral("Transfer completed")); }));
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("UpdateRightButton")));
    EXPECT_TRUE(
        waitUntil([this] { return rootStack() == QStringList({ QStringLiteral("ConnectionRoute") }); }));
    EXPECT_TRUE(requestsSince(mark).contains(QStringLiteral("POST rest/system/power?reboot")));
    EXPECT_TRUE(waitUntil([&dialog] { return dialog == nullptr; })) << "the dialog and its timer are gone";
    QTcpServer again;
    EXPECT_TRUE(again.listen(serverAddress, port)) << "the file server's port is free again";
}

} // namespace
