/*
 * Logs in to the simulated controller as an administrator and as an ethernet-only user, and checks
 * what the login asks of the controller, whether the dashboard appears and which menu entries it
 * offers. The controller's firmware and the watch on its answers are set up before the login,
 * since the login itself triggers the requests they bear on. Request checks then read the
 * controller's log, while screen checks look widgets up by name. Two of the tests end by following
 * the logout back to the connection route.
 */
#include "dashboard_fixture.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"

namespace {

using Entries = QList<std::pair<QString, bool>>;

const QString dashboardGatesConnectionRoute = QStringLiteral("ConnectionRoute");

// Matches on the start of the path, so whatever follows in the query does not matter.
bool isPreload(const test::SimulatedRequest& request)
{
    return request.method == "GET" && request.path.startsWith(QStringLiteral("rest?showChildren"));
}

class DashboardGatesTest : public test::DashboardFixture
{
protected:
    // Whether the dashboard's frame stood when the controller answered the whole-configuration read.
    void watchPreload()
    {
        // The controller is also the context object, so the connection ends with it. A further
        // matching request would overwrite the earlier result: the last one answered counts.
        QObject::connect(controller.get(), &test::SimulatedController::requestAnswered, controller.get(),
            [this](const test::SimulatedRequest& request, int) {
                if (isPreload(request))
                    m_frameAtPreload = find(QStringLiteral("DashboardPage")) != nullptr;
            });
    }
    // Searches the controller's whole request log, whatever takeRequests has already handed out.
    // The match is by prefix: "GET rest/system/session" is also found when a body or a longer path
    // follows.
    bool sent(const QString& line) const
    {
        const auto& all = controller->requests();
        return std::any_of(all.cbegin(), all.cend(), [&line](const test::SimulatedRequest& request) {
            return test::requestLine(request).startsWith(line);
        });
    }
    std::optional<bool> frameAtPreload() const { return m_frameAtPreload; }

private:
    // Stays empty until a matching request is answered, and an empty optional does not equal
    // false. Expecting false therefore also fails when no preload took place.
    std::optional<bool> m_frameAtPreload;
};

TEST_F(DashboardGatesTest, AnAdministratorPassesTheChecksAndGetsTheWholeMenu)
{
    watchPreload();
    logInToDashboard();
    EXPECT_EQ(frameAtPreload(), false) << "the content waits for the preload";
    EXPECT_TRUE(sent(QStringLiteral("GET rest/system/session"))) << "the migration check ran";
    EXPECT_FALSE(ui::OmLoadingOverlay::isVisibleIn(&root()));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmAppBarSubTitle"))->text(),
        registry.get<domain::Quorvane>()->hostname());
    shoot(QStringLiteral("dashboard"));

    openMenu();
    // In screen order, as menuEntries sorts from top to bottom: a moved or disabled entry fails
    // the comparison just as a missing one does.
    const Entries all {
        { QStringLiteral("UserManagementMenuButton"), true },
        { QStringLiteral("RenameHostnameMenuButton"), true },
        { QStringLiteral("AcceptanceProtocolMenuButton"), true },
        { QStringLiteral("ResetMenuButton"), true },
        { QStringLiteral("NetworkSettingsButton"), true },
        { QStringLiteral("Location"), true },
        { QStringLiteral("CreateBackupButton"), true },
        { QStringLiteral("ReloadButton"), true },
        { QStringLiteral("LogoutButton"), true },
        { QStringLiteral("AppSettingsButton"), true },
    };
    EXPECT_EQ(menuEntries(), all);
    EXPECT_TRUE(find(QStringLiteral("OmSoloContextMenuSection")));
    shoot(QStringLiteral("dashboard_menu"));
}

class ControllerUserGatesTest : public DashboardGatesTest
{
protected:
    // Set in the constructor because that runs before SetUp and the login.
    ControllerUserGatesTest() { persona = test::Persona::ethernetOnlyUser(); }
};

// Below the mandatory firmware, with no package here: an administrator would meet the mandatory dialog.
TEST_F(ControllerUserGatesTest, GetsOnlyThePreloadAndReloadAndLogout)
{
    runFirmware(QStringLiteral("1.15.0-rc2"));
    watchPreload();
    logInToDashboard();
    EXPECT_EQ(frameAtPreload(), false);
    EXPECT_FALSE(sent(QStringLiteral("GET rest/system/session")));
    EXPECT_FALSE(find(QStringLiteral("OmDialog")));

    openMenu();
    EXPECT_EQ(menuEntries(),
        Entries({ { QStringLiteral("ReloadButton"), true }, { QStringLiteral("LogoutButton"), true } }));
    EXPECT_FALSE(find(QStringLiteral("OmSoloContextMenuSection")));
    shoot(QStringLiteral("dashboard_menu_controller_user"));

    tap(find(QStringLiteral("LogoutButton")));
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ dashboardGatesConnectionRoute }); }));
}

TEST_F(DashboardGatesTest, BelowTheMandatoryFirmwareWithoutAPackageOnlyLogoutRemains)
{
    runFirmware(QStringLiteral("1.15.0-rc2"));
    // Not logInToDashboard, which would wait up to 20 seconds for a DashboardPage that does not
    // come and then fail.
    logInToSessionRoot();
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("FirmwareUpdateImpossibleButton")) != nullptr; }));
    EXPECT_TRUE(find<ui::OmLabel>(QStringLiteral("OmDialogSubitle"))
                    ->text()
                    .contains(QStringLiteral("minimum 1.15.1-rc7")));
    EXPECT_FALSE(find(QStringLiteral("DashboardPage")));
    shoot(QStringLiteral("dashboard_mandatory_firmware_missing"));

    QTest::keyClick(find(QStringLiteral("OmDialog")), Qt::Key_Escape);
    // Gives a close time to take effect; checked at once, the dialog might still be found although
    // the key had dismissed it.
    QTest::qWait(100);
    EXPECT_TRUE(find(QStringLiteral("FirmwareUpdateImpossibleButton"))) << "the back key does not close it";
    tap(find(QStringLiteral("FirmwareUpdateImpossibleButton")));
    EXPECT_TRUE(waitUntil([this] { return rootStack() == QStringList({ dashboardGatesConnectionRoute }); }));
}

} // namespace
