/*
 * Tests the menu section that switches cloud monitoring on, and the initials shown for a user. The
 * fake adapter holds an activation open until the test stores an answer, which leaves time to look
 * at the progress dialog or close it. The fixture builds a monitoring cubit on that adapter and
 * opens the menu with it, and the test takes each case from progress to result and back to the
 * menu. `answer` is shared by the test and the running coroutine: it has to be empty before an
 * activation starts and filled once the progress dialog has been seen.
 */
#include "menu_fixture.h"

#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "domain/platform/web_browser_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "presentation/connection_page/om_solo_context_menu_section.h"
#include "presentation/connection_page/om_solo_user_avatar.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"

namespace {

using namespace std::chrono_literals;
using domain::MonitoringState;

// The monitoring cloud answering an activation only when the test says so.
class HeldMonitoring : public domain::MonitoringCloudAccessAdapter
{
public:
    // Inactive whatever happened before, so a cubit made for the next case can offer the
    // activation again.
    QCoro::Task<MonitoringState> getCurrentMonitoringState() override
    {
        co_return MonitoringState::monitoringInactive;
    }
    QCoro::Task<MonitoringState> activateMonitoring(QString, QString) override
    {
        // The copy lives in the coroutine, so the polling below stays valid even if the adapter is
        // destroyed before an answer comes.
        const std::shared_ptr<std::optional<MonitoringState>> pending = answer;
        // Tests whether there is an answer, not which one, so any state ends the loop. The delay
        // hands control back to the event loop between checks, and without it the test could never
        // store the answer.
        while (!*pending)
            co_await foundation::delay(10ms);
        co_return **pending;
    }
    QCoro::Task<MonitoringState> deactivateMonitoring() override
    {
        co_return MonitoringState::monitoringInactive;
    }

    // An empty optional means not answered yet. The shared pointer around it lets a pending
    // activation see a value stored later.
    std::shared_ptr<std::optional<MonitoringState>> answer
        = std::make_shared<std::optional<MonitoringState>>();
};

// The section as the dashboard's menu shows it, with the monitoring cloud.
class MonitoringDialogsTest : public test::MenuFixture
{
protected:
    void openDashboardMenu()
    {
        const auto record = std::make_shared<const domain::Quorvane>(domain::Quorvane::Fields {
            .address
            = domain::QuorvaneAddress(domain::IP(QStringLiteral("10.4.0.2")), QStringLiteral("8443")),
            .username = domain::Username(QStringLiteral("administrator")),
            .password = domain::Password(QStringLiteral("pandoret")),
            .advertisement
            = domain::QuorvaneAdvertisement({ .serialNumber = QStringLiteral("a1b2c3d4e5f6") }),
        });
        // A new cubit for each opening, so no monitoring state carries over from the case before.
        monitoring = std::make_shared<app::MonitoringCloudCubit>(adapter, [record] { return record; });
        auto* section = new ui::OmSoloContextMenuSection(true,
            { cloudAccount(), monitoring, ui::HolderProvider::read<app::FirmwareDownloadCubit>(root()),
                registry.get<domain::WebBrowserAdapter>() });
        // Not awaited, so the helper can go on and wait for the entry while the menu is open.
        foundation::fireAndForget(ui::OmContextMenu::right(page(), {}, {}, { section }));
        ASSERT_TRUE(
            waitUntil([this] { return find(QStringLiteral("ActivateMonitoringCloudEntry")) != nullptr; }));
        settle();
    }
    // Empty while the dialog or its title is missing, so a wait can compare the text without
    // checking for null first.
    QString dialogTitle() const
    {
        auto* dialog = find(QStringLiteral("MonitoringCloudResultDialog"));
        auto* title = dialog ? dialog->findChild<ui::OmLabel*>(QStringLiteral("OmDialogTitle")) : nullptr;
        return title ? title->text() : QString();
    }

    std::shared_ptr<HeldMonitoring> adapter = std::make_shared<HeldMonitoring>();
    std::shared_ptr<app::MonitoringCloudCubit> monitoring;
};

// How the activation ends, and whether the user closed the progress dialog before.
struct ActivationCase
{
    const char* name;
    MonitoringState answer;
    bool progressClosedEarly;
    QString title;
};

TEST_F(MonitoringDialogsTest, ActivationShowsProgressThenItsResultAndTheMenuStays)
{
    const std::vector<ActivationCase> cases {
        { "connected", MonitoringState::monitoringActive, false, "Connection successful" },
        { "progress closed early", MonitoringState::quorvaneAlreadyRegistered, true,
            "Connection has already been established" },
    };
    // The page and the login serve both cases, so each round has to close all it opened.
    openPage();
    logInToCloudAccount();
    for (const ActivationCase& row : cases) {
        SCOPED_TRACE(row.name);
        *adapter->answer = std::nullopt;
        // The answer was emptied just before: one left from the previous case would end the new
        // activation at its first check, with no pending phase to look at.
        openDashboardMenu();
        find<ui::OmContextMenuEntry>(QStringLiteral("ActivateMonitoringCloudEntry"))->tap();
        ASSERT_TRUE(
            waitUntil([this] { return find(QStringLiteral("MonitoringCloudProgressDialog")) != nullptr; }));
        // While it runs the switch-off entry is there but does nothing.
        ASSERT_TRUE(
            waitUntil([this] { return find(QStringLiteral("DeactivateMonitoringCloudEntry")) != nullptr; }));
        find<ui::OmContextMenuEntry>(QStringLiteral("DeactivateMonitoringCloudEntry"))->tap();
        // Closing the progress dialog must not stop the activation: the result dialog is still
        // expected once the answer is stored.
        if (row.progressClosedEarly) {
            ui::ContextExtensions::pop(page());
            ASSERT_TRUE(waitUntil(
                [this] { return find(QStringLiteral("MonitoringCloudProgressDialog")) == nullptr; }));
        }
        *adapter->answer = row.answer;
        ASSERT_TRUE(waitUntil([&] { return dialogTitle() == row.title; }));
        EXPECT_TRUE(
            waitUntil([this] { return find(QStringLiteral("MonitoringCloudProgressDialog")) == nullptr; }));
        EXPECT_TRUE(find(QStringLiteral("OmSoloContextMenuSection")));
        // The first pop takes away the result dialog and must leave the menu standing; the second
        // closes the menu for the next case.
        ui::ContextExtensions::pop(page());
        settle();
        EXPECT_TRUE(find(QStringLiteral("OmSoloContextMenuSection")));
        ui::ContextExtensions::pop(page());
        settle();
    }
}

// Each name present gives one capital letter, so "ada" and "lovelace" give "AL". With both names
// empty, or no details at all, the result is two spaces and not an empty string.
TEST(OmSoloUserAvatar, InitialsOfTheNamesThereAre)
{
    const std::vector<std::pair<std::optional<dto::OmSoloUserDetails>, QString>> cases {
        { dto::OmSoloUserDetails { "ada", "lovelace", "a@b" }, "AL" },
        { dto::OmSoloUserDetails { "", "Lovelace", "a@b" }, "L" },
        { dto::OmSoloUserDetails { "Ada", "", "a@b" }, "A" },
        { dto::OmSoloUserDetails { "", "", "a@b" }, "  " },
        { std::nullopt, "  " },
    };
    for (const auto& [details, initials] : cases)
        EXPECT_EQ(ui::OmSoloUserAvatar::initials(details), initials);
}

} // namespace
