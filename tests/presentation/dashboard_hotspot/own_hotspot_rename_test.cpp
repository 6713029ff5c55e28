#include "presentation/dashboard/dashboard_fixture.h"

#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "support/controller/demo_installation.h"

#include <QLineEdit>
#include <QNetworkInterface>

namespace {

const QHostAddress hotspotAddress(QStringLiteral("192.168.193.1"));

// Whether this process runs where loopback is the only interface and carries the hotspot address: only
// then may the controller stand at that address without a packet leaving the computer.
bool insideTheHotspotNamespace()
{
    if (qEnvironmentVariable("QUORVANE_HOTSPOT_NAMESPACE") != u"1")
        return false;
    bool carriesHotspot = false;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            return false;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            carriesHotspot = carriesHotspot || entry.ip() == hotspotAddress;
    }
    return carriesHotspot;
}

// The demo controller reached through its own hotspot, at the address it has there.
class OwnHotspotRenameTest : public test::DashboardFixture
{
protected:
    void SetUp() override
    {
        if (!insideTheHotspotNamespace())
            GTEST_SKIP()
                << "runs only inside the namespace its wrapper makes (loopback with the hotspot address)";
        DashboardFixture::SetUp();
        controller = std::make_unique<test::SimulatedController>(
            hotspotAddress, test::TestCertificate::primary(), 8443);
        test::installDemoInstallation(*controller, persona);
    }
};

TEST_F(OwnHotspotRenameTest, ARenameRenamesTheHotspotReloadsItAndLogsOut)
{
    logInToDashboard();
    openMenu();
    tap(find(QStringLiteral("RenameHostnameMenuButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("HostnameDialogField")) != nullptr; }));
    const qsizetype mark = requestMark();

    type(find<ui::OmTextInputField>(QStringLiteral("HostnameDialogField"))->lineEdit(),
        QStringLiteral("hall-3"));
    tap(find<ui::OmButton>(QStringLiteral("HostnameDialogApplyButton")));

    ASSERT_TRUE(
        waitUntil([this] { return rootStack() == QStringList({ QStringLiteral("ConnectionRoute") }); },
            std::chrono::seconds(10)));
    const auto writes = [this, mark] {
        return requestsSince(mark).filter(QRegularExpression(QStringLiteral("^(PUT|POST) ")));
    };
    // The reload is sent without waiting for its answer, as the hotspot it restarts may carry the link.
    EXPECT_TRUE(waitUntil([&writes] { return writes().size() == 3; }));
    EXPECT_EQ(writes(),
        QStringList({ QStringLiteral(R"(PUT rest/system/hostname {"hostname":"hall-3"})"),
            QStringLiteral(R"(PUT rest/system/network/hotspot {"name":"hall-3"})"),
            QStringLiteral("POST rest/system/network/hotspot?reload") }));
}

} // namespace
