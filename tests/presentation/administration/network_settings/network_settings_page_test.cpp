/*
 * Drives the network settings page in a full session window against a simulated controller, then
 * compares what the page shows and what requests reach the controller with expected values. The
 * fixture shapes the controller's answers first, logs in, and pushes the page onto the dashboard
 * tab, so present() has to come before the login that reads those answers. From there a test acts
 * through widgets found by object name and reads the result from three places: the visible
 * widgets, the desired settings in the session's cubit, and the controller's request log. A mark
 * in that log separates a test's own writes from earlier traffic. Saves end in a restart notice
 * whose closing logs out, which is why the table tests log in again between rows.
 */
#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/administration/dashboard_tab.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/network_interface_tabs.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/network_list_item.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_password_dialog.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_radio_button.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/route_node.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "presentation/utils/styles/insets.h"
#include "support/log_capture.h"
#include "support/ui/screen/screen_fixture.h"
#include "support/ui/screen/snack_bar_log.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using Json = test::ResourceStore::Json;
using domain::WifiHotspotMode;

// Holds a tag and an ampersand so that a label treating names as rich text or mnemonics would
// stand out. The list test expects this exact text back, in its place among the other networks.
const QString markupSsid = QStringLiteral("<b>Lab</b> & Co");

// present() turns these into a persona: wifi has no Ethernet, wifiEthernet has both, ethernet has
// its hotspot name emptied, and apex starts from the Apex superuser instead of the default
// persona.
enum class Profile { wifi, wifiEthernet, ethernet, apex };

Json network(const QString& ssid, int signal)
{
    // The last part of the bssid is the signal written in decimal, so 75 gives 00:11:22:33:44:75.
    // Networks in one list therefore have distinct ids as long as their signals differ, and
    // two-digit signals keep the usual form.
    return { { "bssid", "00:11:22:33:44:" + std::to_string(signal) }, { "channel", 6 },
        { "signalQuality", signal }, { "ssid", ssid.toStdString() }, { "types", Json::array() } };
}

// The address pointer is dereferenced, so it must not be null. An empty string stands for an
// interface without an address and leaves the list of entries empty, as for eth0 below.
Json apexInterface(const char* name, const char* role, const char* address)
{
    Json entries = Json::array();
    if (*address)
        entries.push_back(
            { { "address", address }, { "broadcast", "10.1.0.255" }, { "netmask", "255.255.255.0" } });
    return { { "addressEntries", entries }, { "hwAddress", "aa:bb:cc:dd:ee:01" },
        { "mode", { { "role", role } } }, { "name", name } };
}

// The network settings page of a logged-in administrator, on controllers of each kind.
class NetworkSettingsPageTest : public test::ScreenFixture
{
protected:
    // The controller presents itself as `profile`: Wi-Fi with four visible networks, Ethernet, or an Apex
    // controller with two interfaces (and a loopback one that is not listed).
    void present(Profile profile, bool clientConnected = false)
    {
        // The persona is replaced as a whole, so nothing from an earlier row's profile carries
        // over to the next one. It also supplies the user and password that logInAgain() uses.
        persona = profile == Profile::apex ? test::Persona::apexSuperuser() : test::Persona();
        persona.hasEthernet = profile != Profile::wifi;
        if (profile == Profile::ethernet)
            persona.hotspotName = QString();
        // The store entries below are set after the persona is presented, so they hold whatever
        // the persona itself put under those paths.
        test::presentPersona(*controller, persona);
        test::ResourceStore& store = controller->resources();
        // An Apex controller met after an earlier login has its structure database in the current form.
        if (profile == Profile::apex)
            store.set(QStringLiteral("rest/system/dbmigration"), { { "lastMigration", "structure-v2" } });
        // The signals sit in pairs on both sides of the icon steps: 75 and 74, then 40 and 39. A
        // connected client has joined Hall, which is not the strongest network, so a test can tell
        // the joined network's place at the top from plain sorting by signal.
        store.set(QStringLiteral("rest/system/network/client"),
            { { "clients",
                  Json::array({ network(QStringLiteral("Office"), 75), network(markupSsid, 74),
                      network(QStringLiteral("Hall"), 40), network(QStringLiteral("Yard"), 39) }) },
                { "configIsActive", clientConnected }, { "connected", clientConnected },
                { "connecting", false }, { "enabled", true }, { "gateway", "" }, { "ip", "" },
                { "ipMode", "dhcp" }, { "isLocked", false }, { "networkCount", 4 }, { "psk", "" },
                { "security", "" }, { "ssid", clientConnected ? "Hall" : "" }, { "subnet", "" },
                { "wpaState", "" } });
        // Set for each profile, not just for Apex. The three interfaces cover a role without
        // configuration, DHCP without an address, and a static address. The Apex row expects tabs
        // for eth0 and eth1, so tab index 1 is the interface with the address 10.1.0.5.
        store.set(QStringLiteral("rest/system/network/interfaces"),
            { { "interfaces",
                  Json::array(
                      { apexInterface("lo", "NoConfig", "127.0.0.1"), apexInterface("eth0", "DHCPClient", ""),
                          apexInterface("eth1", "StaticIP", "10.1.0.5") }) },
                { "defaultGateway", "10.1.0.1" }, { "dnsServers", Json::array({ "10.1.0.1" }) } });
    }

    std::shared_ptr<app::NetworkSettingsCubit> holder() const
    {
        // Looked up from the session root on each call, so it needs a logged-in session, and after
        // a new login it finds the new session's cubit instead of one kept from before.
        return ui::HolderProvider::read<app::NetworkSettingsCubit>(*sessionRoot());
    }
    // Read it afresh after each action instead of keeping the reference, because an edit publishes
    // a new state.
    const app::DesiredNetworkSettings& desired() const { return holder()->state().desiredNetworkSettings(); }
    ui::RouterView& dashboardTab() const { return test::dashboardTab(*sessionRoot()); }
    QString topPage() const { return dashboardTab().stackNames().last(); }

    // Needs a logged-in session with the dashboard tab in place. A failed ASSERT in a helper like
    // this ends the helper and not the test, so a caller that must stop there wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void openPage()
    {
        // The dashboard's loading overlay covers the pages until its preload has read the lists.
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, 20s));
        // Pushes the route straight onto the tab's stack, so these tests do not depend on the way
        // through the controller menu.
        dashboardTab().push(ui::PageRouteInfo(ui::routes::networkSettings));
        // The edits are compared with the loaded settings, so no test may start before they have
        // arrived.
        ASSERT_TRUE(
            waitUntil([this] { return holder()->state().quorvaneNetworkSettings().has_value(); }, 10s));
        QTest::qWait(20);
        // Moves the mark past the traffic of login and loading, so that writes() starts with what
        // the test itself causes.
        forgetRequests();
    }
    void logInAndOpen(Profile profile, bool clientConnected = false)
    {
        // The controller must already answer as the profile when the login and the page read from
        // it.
        present(profile, clientConnected);
        logInToSessionRoot();
        openPage();
    }
    // After the logout, the connection page; from there a new login.
    void logInAgain()
    {
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }, 10s));
        const auto login = ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root());
        // The connection attempt is not awaited. The menu bar showing up is the sign that it
        // succeeded, and a refused login ends in the timeout below. The credentials are those of
        // the current persona, so a present() call before this also changes who logs in.
        foundation::fireAndForget(login->connectManually(controllerIp(), persona.user, persona.password));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("Menubar")) != nullptr; }, 20s));
    }

    // The writes since the last call, "METHOD path" and the body's keys as the lines say.
    QStringList writes()
    {
        // The lines are taken before the mark moves. The other order would put the mark behind
        // them and return an empty list.
        const QStringList lines = unseenWrites();
        m_seen = controller->requests().size();
        return lines;
    }
    // The writes since the last call once `count` of them have arrived (or a second has passed): the
    // hotspot reload is sent without waiting for its answer.
    QStringList writes(qsizetype count)
    {
        // The result of the wait is ignored on purpose: when too few writes arrive, the caller's
        // comparison fails and prints the lists, which says more than a timeout. Writes beyond the
        // count that have arrived by then are returned too, so a surplus one also shows.
        waitUntil([this, count] { return unseenWrites().size() >= count; }, 1s);
        return writes();
    }
    // The shown label of the Ethernet section that reads `text`.
    const ui::OmLabel* ethernetLabel(const QString& text) const
    {
        // The Ethernet section must be on the page, because its widget is used without a check.
        // Hidden labels are skipped, since a label of an interface that is not shown may carry the
        // same text.
        for (const ui::OmLabel* label :
            find(QStringLiteral("EthernetSettings"))->findChildren<ui::OmLabel*>())
            if (label->isVisible() && label->text() == text)
                return label;
        return nullptr;
    }
    // How far the Ethernet section's "Addresses" heading stands below what is above it: the section's
    // heading, or the interface tabs.
    int gapAboveAddresses(const ui::NetworkInterfaceTabs* tabs) const
    {
        const auto& texts = ui::ContextExtensions::l10n();
        const QWidget* above = tabs ? static_cast<const QWidget*>(tabs->tabBar())
                                    : ethernetLabel(texts.network_settings_ethernet_settings_title());
        const ui::OmLabel* addresses = ethernetLabel(texts.simple_text_constant_address(2));
        // The -1 also fails the caller's minimum distance, so a missing heading is reported as a
        // failure and not as a crash.
        if (!above || !addresses)
            return -1;
        // Both positions are mapped to the root, since the two widgets have different parents. The
        // upper one counts from its bottom edge: with its top at 100, a height of 30 and the
        // heading at 150, the gap is 20.
        return addresses->mapTo(&root(), QPoint()).y()
            - above->mapTo(&root(), QPoint(0, above->height())).y();
    }
    void forgetRequests() { m_seen = controller->requests().size(); }
    QStringList unseenWrites() const
    {
        QStringList lines;
        const auto& requests = controller->requests();
        // Starts at the mark, which is an index into the controller's request list, so that list
        // has to keep its earlier entries for the mark to stay right.
        for (qsizetype i = m_seen; i < requests.size(); ++i) {
            const test::SimulatedRequest& request = requests[i];
            // Reads and writes outside the network paths are left out, so background traffic such
            // as polling other resources does not disturb the exact comparisons.
            if (request.method != "GET" && request.path.startsWith(QStringLiteral("rest/system/network")))
                lines.append(test::requestLine(request));
        }
        return lines;
    }

    template <typename T = QWidget> T* shown(const QString& key) const { return find<T>(key); }
    // Views hear of a new state after the current step: each action lets them catch up.
    void tap(QWidget* widget) const
    {
        // Lookups by key or name give null for a widget that is not there. Passing that on to here
        // makes a missing widget a test failure before the click would use it.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::qWait(30);
    }
    void tap(const QString& key) const { tap(find(key)); }
    // Clicks the switch's inner control, not the widget around it. It flips whatever is set, so
    // callers need to know the state before; the tests start with Wi-Fi on.
    void flipWifi() const { tap(find<ui::OmToggleSwitch>(QStringLiteral("WifiSwitch"))->control()); }
    void chooseMode(WifiHotspotMode mode) const
    {
        // The object name is built from the mode's text, so changing those texts or the names in
        // the page breaks this lookup.
        auto* button = find<ui::OmRadioButtonBase>(QStringLiteral("HotspotMode_") + domain::toText(mode));
        ASSERT_TRUE(button);
        button->choose();
        QTest::qWait(30);
    }
    // The channel list's entry `index` (0 automatic, then the channels 1 to 13).
    void chooseChannel(int index) const
    {
        auto* channels = find<ui::OmDropdownButtonBase>(QStringLiteral("WifiChannelDropdown"));
        ASSERT_TRUE(channels);
        // Sends the signal a chosen entry would send, without opening the list. As entry 0 is the
        // automatic one, index 11 means channel 11.
        Q_EMIT channels->activated(index);
        QTest::qWait(30);
    }
    // Chooses the mode in the visible section number `which`, counted among visible buttons,
    // because several sections can have a button of the same name. The wait for the manual fields
    // lasts at most 500 turns of 10 ms, about 5 seconds, and looks at row 0. It does not fail by
    // itself, so callers see a missing field when they use octets().
    void chooseAddressMode(domain::AddressMode mode, int which = 0) const
    {
        const auto buttons = root().findChildren<ui::OmRadioButtonBase*>(
            QStringLiteral("AddressMode_") + domain::toText(mode));
        QList<ui::OmRadioButtonBase*> visible;
        for (auto* button : buttons) {
            if (button->isVisible())
                visible.append(button);
        }
        // Guards the at() below, which requires an index within the list.
        ASSERT_GT(visible.size(), which);
        visible.at(which)->choose();
        QTest::qWait(30);
        // The address fields follow the manual mode; a loaded machine may show them a little later.
        for (int waited = 0; mode == domain::AddressMode::manually && !octets(0).value(0) && waited < 500;
             ++waited)
            QTest::qWait(10);
    }
    // Keeps the order in which the widget tree holds the items. The tests compare it with the
    // expected order of the list, and the first entry is taken for the joined network.
    QList<QWidget*> networkItems() const
    {
        QList<QWidget*> items;
        for (auto* item : root().findChildren<QWidget*>(QStringLiteral("NetworkListItem"))) {
            if (item->isVisible())
                items.append(item);
        }
        return items;
    }
    // Compares the whole name with the label's plain text. Null means that no visible item has it,
    // which tap() reports as a failure.
    QWidget* networkItem(const QString& name) const
    {
        for (QWidget* item : networkItems()) {
            if (item->findChild<ui::OmLabel*>(QStringLiteral("NetworkListItemName"))->text() == name)
                return item;
        }
        return nullptr;
    }
    bool dialogShown(const QString& key) const { return find(key) != nullptr; }
    // find() shows that a dialog is there but not how many, so tests against a notice opening
    // twice count the visible ones.
    int dialogsNamed(const QString& key) const
    {
        int count = 0;
        for (auto* dialog : root().findChildren<QWidget*>(key))
            count += dialog->isVisible() ? 1 : 0;
        return count;
    }
    // Types into the password dialog and confirms it.
    void answerPassword(const QString& password)
    {
        ASSERT_TRUE(waitUntil(
            [this] { return find(QStringLiteral("WifiPasswordDialogPasswordInputField")) != nullptr; }));
        auto* field = find<ui::OmTextInputField>(QStringLiteral("WifiPasswordDialogPasswordInputField"));
        // An empty password sends no keys and the dialog is confirmed as it stands, which is how a
        // network without a key is chosen.
        QTest::keyClicks(field->lineEdit(), password);
        tap(QStringLiteral("ConfirmButton"));
        // Waits for the dialog to go, so that the next click does not land on its overlay.
        ASSERT_TRUE(
            waitUntil([this] { return !find(QStringLiteral("WifiPasswordDialogPasswordInputField")); }));
    }
    // Opens the page, switches the Wi-Fi off and presses back: the save reminder opens.
    void openWifiOffAndGoBack()
    {
        openPage();
        flipWifi();
        back();
        ASSERT_TRUE(
            waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsSaveReminderDialog")); }));
    }
    // Returns after one short turn, while the requests may still be under way. Callers wait for a
    // dialog or a snack bar before they judge the outcome.
    void save() const { tap(QStringLiteral("NetworkSettingsSaveButton")); }
    ui::OmButton* saveButton() const
    {
        return find<ui::OmButton>(QStringLiteral("NetworkSettingsSaveButton"));
    }
    void back() const
    {
        // The back button's name is not specific to this page, so it is looked up below this
        // page's own app bar.
        QWidget* bar = find(QStringLiteral("NetworkSettingsAppBar"));
        ASSERT_TRUE(bar);
        tap(bar->findChild<QWidget*>(QStringLiteral("AppBarBackButton")));
    }
    // "title: message" of every snack bar the window took in since the first call, also of one that came and
    // went before the test looked.
    QStringList snackBarsTakenIn() const { return test::SnackBarLog::of(root()).entries(); }
    // The octet fields of the visible address row `row` (0 address, 1 netmask, ...).
    QList<ui::OmTextInputField*> octets(int row) const
    {
        // A row that is not shown gives an empty list, while a row whose fields are not built yet
        // can give null entries. Code that waits for fields therefore checks both the size and the
        // first entry, or uses value(0), which covers both cases.
        QWidget* box = find(QStringLiteral("AddressRow%1").arg(row));
        QList<ui::OmTextInputField*> fields;
        for (int i = 0; box && i < 4; ++i)
            fields.append(box->findChild<ui::OmTextInputField*>(QStringLiteral("IPv4AddressField%1").arg(i)));
        return fields;
    }

    // The first row of a table logs in; each later one logs in again to the controller as the row before left
    // it.
    void logInForRow()
    {
        // A row after the first relies on the one before having ended in a logout, because
        // logInAgain() waits for the connection page.
        if (m_loggedIn)
            logInAgain();
        else
            logInToSessionRoot();
        m_loggedIn = true;
    }

private:
    // Index of the first request in the controller's log that writes() has not reported yet.
    qsizetype m_seen = 0;
    // Starts false in each test, since every test gets a fixture of its own.
    bool m_loggedIn = false;
};

TEST_F(NetworkSettingsPageTest, eachKindOfControllerShowsItsSections)
{
    struct Row
    {
        const char* name;
        Profile profile;
        bool wifi;
        // Compared with whether the loaded settings contain Ethernet settings, not with a title on
        // the page.
        bool ethernetTitle;
        // Names on the interface tabs in order. Empty means that no tab bar is expected.
        QStringList tabs;
        bool dhcpServer;
    };
    const Row rows[] = {
        { "wifi", Profile::wifi, true, false, {}, false },
        { "wifi_ethernet", Profile::wifiEthernet, true, true, {}, false },
        { "ethernet", Profile::ethernet, false, true, {}, false },
        { "apex", Profile::apex, false, true, { QStringLiteral("eth0"), QStringLiteral("eth1") }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        present(row.profile);
        // The Wi-Fi row stands for the first login here, so it has to stay the first row and the
        // single one with that profile.
        if (row.profile == Profile::wifi)
            logInToSessionRoot();
        else
            logInAgain();
        openPage();
        EXPECT_EQ(shown(QStringLiteral("WifiSwitch")) != nullptr, row.wifi);
        EXPECT_EQ(shown(QStringLiteral("InterfaceAddressWidgets0")) != nullptr, row.profile != Profile::wifi);
        auto* tabs = shown<ui::NetworkInterfaceTabs>(QStringLiteral("NetworkInterfaceTabs"));
        QStringList labels;
        // Without a tab bar the loop does not run and the labels stay empty, which is what the
        // rows without tabs expect.
        for (int i = 0; tabs && i < tabs->tabBar()->count(); ++i)
            labels.append(tabs->tabBar()->tab(i)->label()->text());
        EXPECT_EQ(labels, row.tabs);
        EXPECT_EQ(shown(QStringLiteral("DhcpServerSwitch")) != nullptr, row.dhcpServer);
        const auto& loaded = holder()->state().quorvaneNetworkSettings();
        EXPECT_EQ(loaded->ethernetSettings().has_value(), row.ethernetTitle);
        // The distance is measured from the tabs where there are any and from the section's
        // heading otherwise.
        if (row.profile != Profile::wifi) {
            EXPECT_GE(gapAboveAddresses(tabs), ui::Insets::xxl());
        }
        shoot(QStringLiteral("network_settings_") + QLatin1String(row.name));
        if (tabs) {
            // Index 1 is eth1. It has a static address, so its address rows show, whereas eth0
            // gets its address by DHCP.
            tabs->tabBar()->setCurrentIndex(1);
            EXPECT_TRUE(shown(QStringLiteral("InterfaceAddressWidgets1")));
            EXPECT_TRUE(shown(QStringLiteral("AddressRow0"))) << "eth1 has a static address";
        }
        holder()->discardChanges();
        foundation::fireAndForget(
            ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root())->disconnect());
        // The session must have ended before the next row's present() changes what the controller
        // serves.
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }, 10s));
    }
}

// Each edit writes only what it changed, in the holder's order; every written save tells that the
// controller restarts, logs out, and the user logs in again.
TEST_F(NetworkSettingsPageTest, aSaveWritesExactlyTheEditedSettingsThenRestartsAndLogsOut)
{
    struct Row
    {
        const char* name;
        Profile profile;
        // Runs on the open page after the login, so it may use the widgets of that row's session.
        std::function<void()> edit;
        // The complete list of expected writes in the order they are sent, not a selection.
        QStringList writes;
    };
    // The rows cover a hotspot, a client, an Ethernet and an Apex edit. A changed client is
    // written, then connected, and the hotspot reload comes last. The Ethernet row types an
    // address and nothing else, so the other fields are expected as empty strings and the DNS list
    // with one empty entry. The Apex row flips the switch on the first tab, so the write names
    // eth0.
    const Row rows[] = {
        { "wifi off", Profile::wifi, [this] { flipWifi(); },
            { QStringLiteral(
                  "PUT rest/system/network/hotspot {\"shutOffDelayActive\":true,\"shutOffDelayMinutes\":10}"),
                QStringLiteral("POST rest/system/network/hotspot?reload") } },
        { "channel", Profile::wifi, [this] { chooseChannel(11); },
            { QStringLiteral("PUT rest/system/network/hotspot {\"channel\":11}"),
                QStringLiteral("POST rest/system/network/hotspot?reload") } },
        { "to client", Profile::wifi,
            [this] {
                chooseMode(WifiHotspotMode::client);
                tap(networkItem(QStringLiteral("Office")));
                answerPassword(QStringLiteral("office-psk"));
            },
            { QStringLiteral(
                  "PUT rest/system/network/client {\"ssid\":\"Office\",\"password\":\"office-psk\"}"),
                QStringLiteral("POST rest/system/network/client?connect"),
                QStringLiteral("POST rest/system/network/hotspot?reload") } },
        { "ethernet by hand", Profile::wifiEthernet,
            [this] {
                // The mode comes first, because the octet fields are there in manual mode only.
                chooseAddressMode(domain::AddressMode::manually);
                const QStringList typed { QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("20") };
                const auto fields = octets(0);
                for (int i = 0; i < 4; ++i)
                    QTest::keyClicks(fields.at(i)->lineEdit(), typed.at(i));
            },
            { QStringLiteral(
                "PUT rest/system/network/ethernet {\"mode\":\"static\",\"address\":\"10.0.0.20\","
                "\"netmask\":\"\",\"gateway\":\"\",\"dnsServers\":[\"\"]}") } },
        { "apex interface", Profile::apex,
            [this] { tap(find<ui::OmToggleSwitch>(QStringLiteral("DhcpServerSwitch"))->control()); },
            { QStringLiteral("PUT rest/system/network/interfaces "
                             "{\"name\":\"eth0\",\"mode\":{\"role\":\"DHCPServer\"}}"),
                QStringLiteral("POST rest/system/network/interfaces?apply") } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Sets the client and interface data anew, so a row does not start from what the row
        // before has written.
        present(row.profile);
        logInForRow();
        openPage();
        row.edit();
        ASSERT_TRUE(saveButton()->isEnabled());
        save();
        ASSERT_TRUE(
            waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
        // The notice can open before the last request has arrived, as the hotspot reload is not
        // awaited. Passing the expected count gives it time.
        EXPECT_EQ(writes(row.writes.size()), row.writes);
        if (row.profile == Profile::wifi && QLatin1String(row.name) == QLatin1String("wifi off"))
            shoot(QStringLiteral("network_settings_restart_dialog"));
        // Closing the notice is what logs out, and the next row's login depends on it.
        tap(find(QStringLiteral("NetworkSettingsRestartDialog"))
                ->findChild<QWidget*>(QStringLiteral("OmHintDialogCloseButton")));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }, 10s));
    }
    // The last row has no successor that would prove the login after its restart, so it is done
    // here.
    logInAgain();
    EXPECT_TRUE(sessionRoot());
}

TEST_F(NetworkSettingsPageTest, aFailedInterfaceWriteKeepsTheEditsAndSaysWhyWithoutRestarting)
{
    logInAndOpen(Profile::wifiEthernet);
    chooseAddressMode(domain::AddressMode::manually);
    QTest::keyClicks(octets(0).at(0)->lineEdit(), QStringLiteral("10"));
    // One request fails and later ones are answered normally, which lets the second save below go
    // through without further setup.
    controller->failFirst("PUT", QStringLiteral("rest/system/network/ethernet"), 500);
    // The snack bar log starts with its first use, so it is called before the save; a message that
    // came and went earlier would be missed otherwise.
    snackBarsTakenIn();
    save();
    ASSERT_TRUE(waitUntil([this] { return !snackBarsTakenIn().isEmpty(); }, 10s));
    EXPECT_TRUE(waitUntil([this] { return !dialogShown(QStringLiteral("NetworkSettingsSavingDialog")); }));
    EXPECT_FALSE(dialogShown(QStringLiteral("NetworkSettingsRestartDialog")));
    EXPECT_EQ(topPage(), ui::routes::networkSettings);
    EXPECT_TRUE(saveButton()->isEnabled());
    // The edit is still in the cubit as well as in the field: the interface stays on a manual
    // address after the failure.
    EXPECT_FALSE(desired().interfaces->first().useDhcp());
    EXPECT_EQ(octets(0).at(0)->text(), QStringLiteral("10"));
    shoot(QStringLiteral("network_settings_save_failed"));

    // The same edits can be saved again.
    save();
    EXPECT_TRUE(
        waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
}

TEST_F(NetworkSettingsPageTest, refusedValuesShowTheInvalidConfigurationNoticeOnceThenDropTheEditsAndLeave)
{
    logInAndOpen(Profile::wifiEthernet);
    chooseAddressMode(domain::AddressMode::manually);
    // Status 400 is treated as a refusal of the values, unlike the 500 in the test before: the
    // edits are dropped and the page is left instead of both being kept.
    controller->failFirst("PUT", QStringLiteral("rest/system/network/ethernet"), 400);
    save();
    ASSERT_TRUE(waitUntil(
        [this] { return dialogShown(QStringLiteral("NetworkSettingsInvalidConfigurationDialog")); }, 10s));
    EXPECT_TRUE(waitUntil([this] { return !dialogShown(QStringLiteral("NetworkSettingsSavingDialog")); }));
    // Counted once the saving notice is gone, when a second copy of the dialog would have had time
    // to open.
    EXPECT_EQ(dialogsNamed(QStringLiteral("NetworkSettingsInvalidConfigurationDialog")), 1);
    shoot(QStringLiteral("network_settings_invalid_configuration"));
    tap(find(QStringLiteral("NetworkSettingsInvalidConfigurationDialog"))
            ->findChild<QWidget*>(QStringLiteral("OmHintDialogCloseButton")));
    ASSERT_TRUE(waitUntil([this] { return topPage() == ui::routes::dashboard; }));
    EXPECT_TRUE(waitUntil(
        [this] { return !dialogShown(QStringLiteral("NetworkSettingsInvalidConfigurationDialog")); }));
    EXPECT_FALSE(dialogShown(QStringLiteral("OmErrorDialog"))) << "the refusal is the notice's to show";
    EXPECT_FALSE(desired().enableSaveButton);
    // Passes when there are no desired interfaces at all or when the first one is back on DHCP.
    // Both mean that the manual mode chosen above is gone.
    EXPECT_FALSE(desired().interfaces && !desired().interfaces->first().useDhcp());
}

TEST_F(NetworkSettingsPageTest, aClientWithoutNetworkOnlyHintsAndAnEmptyPasswordIsSavedAsSuch)
{
    logInAndOpen(Profile::wifi);
    chooseMode(WifiHotspotMode::client);
    save();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmHintDialogCloseButton")) != nullptr; }));
    EXPECT_FALSE(dialogShown(QStringLiteral("WifiPasswordDialogPasswordInputField")));
    shoot(QStringLiteral("network_settings_ssid_hint"));
    tap(QStringLiteral("OmHintDialogCloseButton"));
    // Gives a request sent by mistake time to arrive, since an empty list right after the tap
    // would prove little.
    QTest::qWait(100);
    EXPECT_TRUE(writes().isEmpty());

    // Cancelling a network's password dialog chooses nothing.
    tap(networkItem(QStringLiteral("Yard")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CancelButton")) != nullptr; }));
    tap(QStringLiteral("CancelButton"));
    QTest::qWait(100);
    // No value means that no network is chosen. This differs from the case below, where a network
    // is chosen and its password is empty.
    EXPECT_EQ(desired().wifiClientSsid, std::nullopt);

    tap(networkItem(QStringLiteral("Yard")));
    answerPassword(QString());
    EXPECT_EQ(desired().wifiClientSsid, QStringLiteral("Yard"));
    EXPECT_EQ(desired().wifiClientPassword, QString());
    save();
    ASSERT_TRUE(
        waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
    // value(0) gives an empty string when nothing was written, so the comparison fails cleanly.
    // Later writes are not looked at here.
    EXPECT_EQ(writes().value(0),
        QStringLiteral("PUT rest/system/network/client {\"ssid\":\"Yard\",\"password\":\"\"}"));
}

// The joined network's address set by hand needs its password again: the save asks for it.
TEST_F(NetworkSettingsPageTest, aSaveThatNeedsThePasswordAsksForItAndACancelSendsNothing)
{
    // Created before the login so that it sees the whole session's log, including the save with
    // the password.
    test::LogCapture log;
    logInAndOpen(Profile::wifi, true);
    // The mode follows from the loaded data, where the client is connected to Hall. No edit has
    // set it.
    ASSERT_EQ(desired().hotspotMode, WifiHotspotMode::client);
    chooseAddressMode(domain::AddressMode::manually);
    // One octet is enough to make the address differ. The other three stay empty, which is why the
    // expected body has 192 followed by three dots.
    QTest::keyClicks(octets(0).at(0)->lineEdit(), QStringLiteral("192"));
    save();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("CancelButton")) != nullptr; }));
    shoot(QStringLiteral("network_settings_password_dialog"));
    tap(QStringLiteral("CancelButton"));
    QTest::qWait(150);
    // Cancelling ends the save but not the edit: nothing is sent, the button stays enabled and the
    // manual mode is kept.
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(desired().wifiAddressMode, domain::AddressMode::manually);

    save();
    answerPassword(QStringLiteral("hall-psk"));
    ASSERT_TRUE(
        waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
    const QStringList written = writes();
    // Two writes and no hotspot reload: the controller was a client before this edit, unlike in
    // the tests that switch over from the hotspot.
    ASSERT_EQ(written.size(), 2) << written.join(u'\n').toStdString();
    EXPECT_TRUE(written.at(0).startsWith(QStringLiteral(
        "PUT rest/system/network/client {\"ssid\":\"Hall\",\"password\":\"hall-psk\",\"ip\":\"192...\"")))
        << written.at(0).toStdString();
    EXPECT_EQ(written.at(1), QStringLiteral("POST rest/system/network/client?connect"));
    // The password has to be in the request and must not turn up in any captured log line.
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("hall-psk"))) << line;
}

// On the controller as it is served, without networks of the test's own: the user picks one of the networks
// the controller sees, types its key and saves; the controller takes the settings and, after the restart,
// reports the network joined.
TEST_F(NetworkSettingsPageTest, aUserJoinsANetworkTheControllerSeesAndFindsItJoinedAfterTheRestart)
{
    struct Row
    {
        const char* name;
        QString network;
        QString key;
        // The client's address, typed by hand; none keeps DHCP.
        std::optional<QList<QStringList>> address;
        // The body expected in the client write. With DHCP it has just the name and password, with
        // a fixed address also the three typed lines.
        QString configuration;
    };
    const Row rows[] = {
        { "by DHCP", QStringLiteral("Workshop"), QStringLiteral("workshop-key"), std::nullopt,
            QStringLiteral("{\"ssid\":\"Workshop\",\"password\":\"workshop-key\"}") },
        { "fixed address", QStringLiteral("Office"), QStringLiteral("office-key"),
            QList<QStringList> {
                { "192", "168", "20", "50" }, { "255", "255", "255", "0" }, { "192", "168", "20", "1" } },
            QStringLiteral("{\"ssid\":\"Office\",\"password\":\"office-key\",\"ip\":\"192.168.20.50\","
                           "\"subnet\":\"255.255.255.0\",\"gateway\":\"192.168.20.1\"}") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // present() is not called in this test, so the login uses the fixture's persona and the
        // networks are the ones the controller serves by itself.
        logInForRow();
        openPage();
        chooseMode(WifiHotspotMode::client);
        tap(networkItem(row.network));
        answerPassword(row.key);
        if (row.address) {
            chooseAddressMode(domain::AddressMode::manually);
            for (int line = 0; line < row.address->size(); ++line) {
                // The address lines map to the rows in order: 0 is the address, 1 the netmask and
                // 2 the gateway.
                const auto fields = octets(line);
                ASSERT_EQ(fields.size(), 4);
                for (int i = 0; i < 4; ++i) {
                    // Typing adds to what a field holds, so it is emptied first; otherwise a 0
                    // already there would become 050 instead of 50.
                    fields.at(i)->lineEdit()->clear();
                    QTest::keyClicks(fields.at(i)->lineEdit(), row.address->at(line).at(i));
                }
            }
        }
        save();
        ASSERT_TRUE(
            waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
        // Waits for three writes because the hotspot reload can arrive after the notice has
        // opened.
        EXPECT_EQ(writes(3),
            QStringList({ QStringLiteral("PUT rest/system/network/client ") + row.configuration,
                QStringLiteral("POST rest/system/network/client?connect"),
                QStringLiteral("POST rest/system/network/hotspot?reload") }));
        tap(find(QStringLiteral("NetworkSettingsRestartDialog"))
                ->findChild<QWidget*>(QStringLiteral("OmHintDialogCloseButton")));

        logInAgain();
        openPage();
        // These values come from the new session's cubit, so they show what the controller reports
        // after the restart and not the edits made before it.
        EXPECT_EQ(desired().hotspotMode, WifiHotspotMode::client);
        EXPECT_EQ(desired().wifiAddressMode,
            row.address ? domain::AddressMode::manually : domain::AddressMode::dhcp);
        const QList<QWidget*> items = networkItems();
        // Stops the test before first() is called on an empty list.
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.first()->findChild<ui::OmLabel*>(QStringLiteral("NetworkListItemName"))->text(),
            row.network);
        EXPECT_TRUE(items.first()->findChild<QWidget*>(QStringLiteral("NetworkListItemConnected")));
        if (!row.address)
            shoot(QStringLiteral("network_settings_joined"));
        // Back to the controller's own access point for the next row.
        chooseMode(WifiHotspotMode::hotspot);
        save();
        ASSERT_TRUE(
            waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
        // Two writes are waited for and the first is compared: leaving the client mode begins with
        // the disconnect.
        EXPECT_EQ(writes(2).value(0), QStringLiteral("POST rest/system/network/client?disconnect"));
        // Logs out again, which leaves the connection page that the next row's login starts from.
        tap(find(QStringLiteral("NetworkSettingsRestartDialog"))
                ->findChild<QWidget*>(QStringLiteral("OmHintDialogCloseButton")));
    }
}

TEST_F(NetworkSettingsPageTest, backLeavesAtOnceWithoutEditsAndOffersTheReminderWithThem)
{
    logInAndOpen(Profile::wifi);
    back();
    ASSERT_TRUE(waitUntil([this] { return topPage() == ui::routes::dashboard; }));

    // Discard resets the edits and leaves.
    ASSERT_NO_FATAL_FAILURE(openWifiOffAndGoBack());
    shoot(QStringLiteral("network_settings_save_reminder"));
    tap(QStringLiteral("SaveReminderDialogCancelButton"));
    ASSERT_TRUE(waitUntil([this] { return topPage() == ui::routes::dashboard; }));
    // The same reminder opens again further down. Were the old one still visible, the helper's
    // wait would be met by it.
    ASSERT_TRUE(
        waitUntil([this] { return !dialogShown(QStringLiteral("NetworkSettingsSaveReminderDialog")); }));
    // The cubit belongs to the session and outlives the page, so leaving alone would not reset the
    // edit.
    EXPECT_TRUE(desired().wifiEnabled);
    EXPECT_FALSE(desired().enableSaveButton);

    // Save saves and stays.
    ASSERT_NO_FATAL_FAILURE(openWifiOffAndGoBack());
    tap(QStringLiteral("SaveReminderDialogSaveButton"));
    ASSERT_TRUE(
        waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
    // The page is still on top under the restart notice, whereas discarding led back to the
    // dashboard.
    EXPECT_EQ(topPage(), ui::routes::networkSettings);
    EXPECT_EQ(writes().value(0),
        QStringLiteral(
            "PUT rest/system/network/hotspot {\"shutOffDelayActive\":true,\"shutOffDelayMinutes\":10}"));
}

TEST_F(NetworkSettingsPageTest, statesPublishedWhileSavingOpenOneSavingNotice)
{
    logInAndOpen(Profile::wifi);
    chooseChannel(3);
    // Set after the page has loaded, so the delay slows the save and not the opening. It keeps the
    // saving notice up long enough to be counted.
    controller->setAnswerDelay(400ms);
    save();
    ASSERT_TRUE(waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsSavingDialog")); }));
    // Other edits arriving during the save publish more saving states. Counted before the screenshot, which
    // can outlast the answer's delay on a loaded machine (a longer delay would meet the requests' bound).
    holder()->setWifiChannel(5);
    holder()->setWifiChannel(7);
    QTest::qWait(50);
    // Three channel edits in total and still one notice: a state that says saving again must not
    // open another.
    EXPECT_EQ(dialogsNamed(QStringLiteral("NetworkSettingsSavingDialog")), 1);
    shoot(QStringLiteral("network_settings_saving"));
    ASSERT_TRUE(
        waitUntil([this] { return dialogShown(QStringLiteral("NetworkSettingsRestartDialog")); }, 10s));
    EXPECT_TRUE(
        waitUntil([this] { return dialogsNamed(QStringLiteral("NetworkSettingsSavingDialog")) == 0; }));
    // Tapping outside the restart notice logs out as its button does.
    QWidget* dialog = find(QStringLiteral("NetworkSettingsRestartDialog"));
    // The point close to the layer's corner lies outside the notice, so the click reaches the
    // overlay and not the dialog.
    QTest::mouseClick(ui::OmOverlayLayer::of(dialog), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }, 10s));
}

TEST_F(NetworkSettingsPageTest, octetFieldsTakeNumbersUpTo255AndAClearedOneBecomesZero)
{
    logInAndOpen(Profile::apex);
    auto* tabs = find<ui::NetworkInterfaceTabs>(QStringLiteral("NetworkInterfaceTabs"));
    // The first tab, eth0, uses DHCP and has no octet fields. eth1 starts with a static address.
    tabs->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([this] { return octets(0).size() == 4 && octets(0).at(0); }));
    // eth1 has 10.1.0.5 with its netmask and broadcast, no gateway and no DNS server.
    EXPECT_TRUE(find(QStringLiteral("AddressRow3"))) << "broadcast";
    // Row numbers belong to a kind of address and do not close up: the gateway's row 2 is missing
    // while the broadcast keeps number 3.
    EXPECT_FALSE(find(QStringLiteral("AddressRow2"))) << "gateway";
    const auto address = octets(0);
    EXPECT_EQ(address.at(3)->text(), QStringLiteral("5"));

    address.at(3)->lineEdit()->setFocus();
    // Selecting the text makes the typed digits replace the 5 instead of being added to it.
    address.at(3)->lineEdit()->selectAll();
    QTest::keyClicks(address.at(3)->lineEdit(), QStringLiteral("300"));
    // A number above the range is cut to 255 and not refused, so the address becomes 10.1.0.255.
    // The letter typed next changes nothing.
    EXPECT_EQ(address.at(3)->text(), QStringLiteral("255"));
    EXPECT_EQ(desired().interfaces->at(1).address()->address(), QStringLiteral("10.1.0.255"));
    QTest::keyClicks(address.at(3)->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(address.at(3)->text(), QStringLiteral("255"));

    address.at(1)->lineEdit()->setFocus();
    address.at(1)->lineEdit()->selectAll();
    QTest::keyClick(address.at(1)->lineEdit(), Qt::Key_Backspace);
    // While the octet is empty the cubit keeps its last complete address. When Tab takes the focus
    // away, the field turns to 0 and the address becomes 10.0.0.255.
    EXPECT_EQ(desired().interfaces->at(1).address()->address(), QStringLiteral("10.1.0.255"))
        << "emptying reports nothing";
    QTest::keyClick(address.at(1)->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(address.at(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(desired().interfaces->at(1).address()->address(), QStringLiteral("10.0.0.255"));

    // Automatic hides the fields and keeps the address; manual shows it again.
    chooseAddressMode(domain::AddressMode::dhcp);
    EXPECT_FALSE(find(QStringLiteral("AddressRow0")));
    // The chosen mode and the address are kept apart, so switching to automatic and back loses
    // none of the typed values.
    EXPECT_EQ(desired().interfaces->at(1).address()->address(), QStringLiteral("10.0.0.255"));
    chooseAddressMode(domain::AddressMode::manually);
    ASSERT_TRUE(find(QStringLiteral("AddressRow0")));
    EXPECT_EQ(octets(0).at(1)->text(), QStringLiteral("0"));
}

TEST_F(NetworkSettingsPageTest, anAddressOfFewerThanFourPartsStartsEmpty)
{
    logInAndOpen(Profile::wifiEthernet);
    // Set through the cubit, since the page's four fields offer no way to enter an address of two
    // parts. The mode is still DHCP at this point, so the fields are built from these values when
    // manual mode is chosen.
    holder()->setNetworkInterfaceSettings(desired().interfaces->first().copyWith(
        { .address = std::optional(domain::NetworkAddress(
              { .address = QStringLiteral("10.1"), .netmask = QStringLiteral("255.255.255.0") })) }));
    chooseAddressMode(domain::AddressMode::manually);
    ASSERT_TRUE(find(QStringLiteral("AddressRow0")));
    QStringList address;
    QStringList netmask;
    for (int i = 0; i < 4; ++i) {
        address.append(octets(0).at(i)->text());
        netmask.append(octets(1).at(i)->text());
    }
    // The short address is not spread over the first two fields; all four stay empty. The netmask
    // has four parts and fills its row as usual.
    EXPECT_EQ(address, QStringList({ "", "", "", "" }));
    EXPECT_EQ(netmask, QStringList({ "255", "255", "255", "0" }));
}

TEST_F(NetworkSettingsPageTest, theNetworkListShowsSignalsTheJoinedNetworksBadgeAndNamesAsTyped)
{
    logInAndOpen(Profile::wifi, true);
    const QList<QWidget*> items = networkItems();
    QStringList names;
    QList<ui::AppIcons> icons;
    QStringList badged;
    for (QWidget* item : items) {
        const QString name = item->findChild<ui::OmLabel*>(QStringLiteral("NetworkListItemName"))->text();
        names.append(name);
        icons.append(item->findChild<ui::OmAppIcon*>(QStringLiteral("NetworkListItemSignal"))->icon());
        if (item->findChild<QWidget*>(QStringLiteral("NetworkListItemConnected")))
            badged.append(name);
    }
    // The joined network comes first although its signal is 40, then the others from strong to
    // weak: 75, 74, 39.
    EXPECT_EQ(names,
        QStringList(
            { QStringLiteral("Hall"), QStringLiteral("Office"), markupSsid, QStringLiteral("Yard") }));
    // In the same order as the names: 40 gives step 2, 75 step 3, 74 step 2 and 39 step 1.
    EXPECT_EQ(icons,
        QList<ui::AppIcons>({ ui::AppIcons::wifiSignal2, ui::AppIcons::wifiSignal3, ui::AppIcons::wifiSignal2,
            ui::AppIcons::wifiSignal1 }));
    EXPECT_EQ(badged, QStringList({ QStringLiteral("Hall") }));
    shoot(QStringLiteral("network_settings_client"));

    // A network chosen in this edit carries no badge.
    tap(networkItem(QStringLiteral("Office")));
    answerPassword(QStringLiteral("office-psk"));
    ASSERT_TRUE(networkItem(QStringLiteral("Office")));
    EXPECT_FALSE(networkItem(QStringLiteral("Office"))
                     ->findChild<QWidget*>(QStringLiteral("NetworkListItemConnected")));
    // The badge tells what the controller is connected to, so it stays with Hall while Office is
    // merely chosen.
    EXPECT_TRUE(
        networkItem(QStringLiteral("Hall"))->findChild<QWidget*>(QStringLiteral("NetworkListItemConnected")));

    // Wi-Fi off hides the modes and shows the notice; on again shows the hotspot mode.
    flipWifi();
    EXPECT_FALSE(find(QStringLiteral("HotspotMode_") + domain::toText(WifiHotspotMode::hotspot)));
    EXPECT_TRUE(find(QStringLiteral("WifiDisabledHint")));
    flipWifi();
    EXPECT_FALSE(find(QStringLiteral("WifiDisabledHint")));
    EXPECT_TRUE(find(QStringLiteral("WifiChannelDropdown")));
    // Switching off and on does not bring back the client mode the page was opened with; it ends
    // in hotspot mode.
    EXPECT_EQ(desired().hotspotMode, WifiHotspotMode::hotspot);
}

TEST_F(NetworkSettingsPageTest, theSignalStepsFollowTheQuality)
{
    // Checks both sides of each border: 75 and above is step 3, 40 to 74 step 2, and below 40 step
    // 1. The values 100 and 0 cover the ends of the range.
    const std::pair<int, ui::AppIcons> rows[]
        = { { 100, ui::AppIcons::wifiSignal3 }, { 75, ui::AppIcons::wifiSignal3 },
              { 74, ui::AppIcons::wifiSignal2 }, { 40, ui::AppIcons::wifiSignal2 },
              { 39, ui::AppIcons::wifiSignal1 }, { 0, ui::AppIcons::wifiSignal1 } };
    for (const auto& [quality, icon] : rows)
        EXPECT_EQ(ui::NetworkListItem::signalIcon(quality), icon) << quality;
}

TEST_F(NetworkSettingsPageTest, aNarrowPasswordDialogStacksItsButtons)
{
    logInAndOpen(Profile::wifi);
    // The hotspot mode comes first on this profile, and a network is picked in client mode.
    chooseMode(WifiHotspotMode::client);
    tap(networkItem(markupSsid));
    ASSERT_TRUE(
        waitUntil([this] { return find<ui::WifiPasswordDialog>(QStringLiteral("OmDialog")) != nullptr; }));
    // The object name is the general one for dialogs, so the type given to find() picks out the
    // password dialog.
    auto* dialog = find<ui::WifiPasswordDialog>(QStringLiteral("OmDialog"));
    EXPECT_FALSE(dialog->buttonsStacked());
    EXPECT_TRUE(dialog->titleLabel());
    // The new width reaches the dialog's layout through later events, so the change is waited for
    // and not checked at once.
    root().window()->resize(300, 700);
    EXPECT_TRUE(waitUntil([dialog] { return dialog->buttonsStacked(); }));
    shoot(QStringLiteral("network_settings_password_dialog_narrow"));
    // Widening again shows that the stacking follows the width in both directions and does not
    // stick after the first change.
    root().window()->resize(1280, 900);
    EXPECT_TRUE(waitUntil([dialog] { return !dialog->buttonsStacked(); }));
}

} // namespace
