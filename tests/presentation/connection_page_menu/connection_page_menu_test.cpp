/*
 * Drives the connection page's context menu through a running application and checks what the user
 * would see: its entries, where each one leads, and the cloud account section in its different
 * login states. The tests tap entries by key, then poll with waitUntil until the expected widget,
 * route or state appears, because the effects arrive asynchronously. What leaves the application
 * is observed from outside: opened links collect in the desktop object, and the portal is a test
 * server whose replies a test can replace. Each test opens the page before the menu, and a portal
 * reply has to be set up before the step that is to meet it.
 */
#include "menu_fixture.h"

#include "application/changelog/changelog_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "domain/platform/preferences.h"
#include "presentation/connection_page/changelog_dialog.h"
#include "presentation/connection_page/om_solo_user_avatar.h"
#include "presentation/firmware_download/firmware_download_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/cloud/cloud_server.h"
#include "support/run_task.h"

#include <QAbstractButton>
#include <QLocale>
#include <QStackedWidget>
#include <QTest>
#include <QUrlQuery>

#include <functional>

namespace {

using test::cloud::CloudServer;

class ConnectionPageMenuTest : public test::MenuFixture
{
protected:
    // Keys come in the order findChildren yields the entries, so comparing the result with a list
    // checks the order as well as the set. An entry inside a hidden parent is left out too, since
    // isVisible is false for it.
    QStringList entryKeys() const
    {
        QStringList keys;
        for (const ui::OmContextMenuEntry* entry : root().findChildren<ui::OmContextMenuEntry*>()) {
            if (entry->isVisible())
                keys.append(entry->objectName());
        }
        return keys;
    }
    // ASSERT_TRUE needs a void function and leaves only this helper: a missing entry is recorded
    // as a failure, but the calling test runs on to its next line.
    void tap(const QString& entryKey)
    {
        auto* entry = find<ui::OmContextMenuEntry>(entryKey);
        ASSERT_TRUE(entry) << entryKey.toStdString();
        entry->tap();
    }
    QWidget* section() const { return find(QStringLiteral("OmSoloContextMenuSection")); }
    // Open means that the section can be found, not that some flag is set, so tests that expect
    // the menu to close poll this until the section is gone.
    bool menuOpen() const { return section() != nullptr; }
    // Whether the named widget of the section is shown under an active shimmer.
    bool shimmering(const QString& name) const
    {
        // The walk starts at the widget itself and stops at the nearest shimmer; one further out
        // has no say. A name that is not found skips the loop and gives false, as does a widget
        // without a shimmer.
        for (QWidget* level = find(name); level; level = level->parentWidget()) {
            if (auto* shimmer = qobject_cast<ui::OmShimmer*>(level))
                return shimmer->isLoading();
        }
        return false;
    }
    // Text and colour are folded into one string so that a single comparison covers both: a bubble
    // reading OFFLINE in the theme's error colour gives "OFFLINE (error)", while plain "CONNECTED"
    // also proves the colour is not the error one. Without a bubble the result is empty.
    QString indicator() const
    {
        auto* bubble = find<ui::OmInfoBubble>(QStringLiteral("OmSoloConnectionIndicator"));
        return bubble ? bubble->label()->text()
                + (bubble->fillColor() == ui::currentTheme().scheme(ui::SchemeColor::error)
                        ? QStringLiteral(" (error)")
                        : QString())
                      : QString();
    }
};

TEST_F(ConnectionPageMenuTest, MenuListsItsEntriesTheCloudAccountAndTheVersion)
{
    openPage();
    openMenu();

    EXPECT_EQ(entryKeys(),
        QStringList(
            { "ManualConnectButton", "FloorplanPreviewButton", "Quickguide", "Changelog", "ImprintButton" }));
    const QStringList shown = texts(&root());
    EXPECT_TRUE(shown.contains(QStringLiteral("Settings")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Information")));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmContextMenuFooter"))->text(),
        QStringLiteral("Version: 1.0.0 - Build: 1"));
    shoot(QStringLiteral("connection_menu_logged_out"));
}

TEST_F(ConnectionPageMenuTest, MenuStaysClosedWhenThePageWasLeftBeforeTheVersionWasRead)
{
    openPage();
    QWidget* button = find(QStringLiteral("ConnectionPageContextMenuButton"));
    // QTest hands the click to the very widget it is given, so an inner widget is preferred where
    // the button has one.
    const QList<QWidget*> inner = button->findChildren<QWidget*>();
    QTest::mouseClick(inner.isEmpty() ? button : inner.first(), Qt::LeftButton);
    // The page is covered straight after the click, with no settle in between. Settling first
    // could let the menu open while the page is still on top, and the case would not be tested.
    coverTopPage();
    settle();
    EXPECT_FALSE(menuOpen());
}

// One entry of the menu and what the user sees after tapping it: a widget, or a page on top.
struct EntryCase
{
    const char* name;
    QString key;
    // A row fills either this or routeOnTop. An empty widgetShown makes the test look at the top
    // route instead.
    QString widgetShown;
    QString routeOnTop;
};

TEST_F(ConnectionPageMenuTest, EachEntryClosesTheMenuAndLeadsOn)
{
    const std::vector<EntryCase> cases {
        { "manual connection", "ManualConnectButton", "InsertCredentialsDialogIpAddressInputField", {} },
        { "plan preview", "FloorplanPreviewButton", {}, "ImportPreviewRoute" },
        { "legal notice", "ImprintButton", {}, "ImprintRoute" },
    };
    openPage();
    // All rows share one page, so each row has to end with the connection page uncovered and the
    // menu closed.
    for (const EntryCase& row : cases) {
        SCOPED_TRACE(row.name);
        openMenu();
        tap(row.key);
        EXPECT_TRUE(waitUntil([&] {
            return row.widgetShown.isEmpty() ? rootStack().last() == row.routeOnTop
                                             : find(row.widgetShown) != nullptr;
        }));
        EXPECT_TRUE(waitUntil([this] { return !menuOpen(); }));
        // Back to the connection page for the next row.
        if (rootStack().size() > 1)
            uncoverTopPage();
        else
            ui::ContextExtensions::pop(page());
        // A route is uncovered and a dialog is popped; either has to finish before the next row
        // opens the menu.
        settle();
    }
}

TEST_F(ConnectionPageMenuTest, QuickGuideOpensInTheUsersLanguageOrInEnglish)
{
    // The region is dropped, so de_AT expects quickguide_de.pdf; pt has no guide of its own here
    // and expects quickguide_en.pdf.
    const std::vector<std::pair<QString, QString>> cases { { "de_AT", "de" }, { "pt", "en" },
        { "fr_FR", "fr" } };
    openPage();
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale.toStdString());
        QLocale::setDefault(QLocale(locale));
        openMenu();
        // The list of opened links grows over the rows, so the count is taken before the tap and
        // must rise by exactly one.
        const qsizetype before = desktop->opened.size();
        tap(QStringLiteral("Quickguide"));
        settle();
        ASSERT_EQ(desktop->opened.size(), before + 1);
        EXPECT_EQ(desktop->opened.last(),
            QUrl(QStringLiteral("https://docs.quorvane.invalid/quickguide/quickguide_") + language
                + QStringLiteral(".pdf")));
        EXPECT_TRUE(waitUntil([this] { return !menuOpen(); }));
    }
    // The default locale belongs to the whole process; without this line fr_FR would carry over to
    // tests that run later.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(ConnectionPageMenuTest, WhatsNewShowsThePagesAndIsRememberedAsSeenOnceClosed)
{
    openPage();
    const auto changelog = ui::HolderProvider::read<app::ChangelogCubit>(root());
    EXPECT_TRUE(changelog->shouldShowChangelog());
    // On the desktop nothing opens at start.
    EXPECT_EQ(find<ui::ChangelogDialog>(QStringLiteral("OmDialog")), nullptr);

    openMenu();
    tap(QStringLiteral("Changelog"));
    // The dialog alone is not enough: it must also hold at least one page before the test goes on.
    ASSERT_TRUE(waitUntil([this] {
        auto* dialog = find<ui::ChangelogDialog>(QStringLiteral("OmDialog"));
        return dialog && dialog->pages()->count() > 0;
    }));
    EXPECT_TRUE(waitUntil([this] { return !menuOpen(); }));
    // Opening the dialog must not count as having seen it; the flag may change only on closing,
    // which is checked below.
    EXPECT_TRUE(changelog->shouldShowChangelog());
    shoot(QStringLiteral("changelog_dialog"));

    ui::ContextExtensions::pop(page());
    ASSERT_TRUE(
        waitUntil([this] { return find<ui::ChangelogDialog>(QStringLiteral("OmDialog")) == nullptr; }));
    // The dialog being gone does not yet mean the version is stored, so pending work is run before
    // the flag and the preference are read.
    settle();
    EXPECT_FALSE(changelog->shouldShowChangelog());
    EXPECT_EQ(
        registry.get<domain::Preferences>()->get<QString>(QStringLiteral("ChangelogLastLaunchedVersion")),
        QStringLiteral("1.0.0"));
}

// One session passes through four states in turn: logged out, online, offline and refused. Each
// part builds on the one before, so their order matters.
TEST_F(ConnectionPageMenuTest, CloudAccountSectionFollowsTheLoginAndThePortal)
{
    openPage();
    openMenu();
    // Logged out: the teaser and the login button, nothing else.
    EXPECT_EQ(indicator(), QString());
    EXPECT_TRUE(find(QStringLiteral("OmSoloTeaser")));
    EXPECT_TRUE(find(QStringLiteral("OmSoloLoginButton")));
    EXPECT_FALSE(find(QStringLiteral("FirmwareDownloadEntry")));

    // The login button opens the portal's login in the browser.
    find<QAbstractButton>(QStringLiteral("OmSoloLoginButton"))->click();
    ASSERT_EQ(desktop->opened.size(), 1);
    EXPECT_TRUE(
        desktop->opened.first().toString().startsWith(account.portal.baseAddress() + "/oauth/v2/authorize?"));

    // The menu stays open during the login, so the checks below also show that the section updates
    // in place.
    logInToCloudAccount();
    settle();
    EXPECT_EQ(indicator(), QStringLiteral("CONNECTED"));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmSoloUserName"))->text(), QStringLiteral("Lovelace, Ada"));
    EXPECT_EQ(
        find<ui::OmLabel>(QStringLiteral("OmSoloUserEmail"))->text(), QStringLiteral("ada@example.org"));
    // The name is shown surname first, but the initials put the given name first, hence AL.
    EXPECT_EQ(find<ui::OmSoloUserAvatar>(QStringLiteral("OmSoloUserAvatar"))->text(), QStringLiteral("AL"));
    // Only the firmware entry: the monitoring cloud belongs to the dashboard's menu.
    EXPECT_TRUE(find(QStringLiteral("FirmwareDownloadEntry")));
    EXPECT_FALSE(find(QStringLiteral("ActivateMonitoringCloudEntry")));
    EXPECT_FALSE(shimmering(QStringLiteral("OmSoloLogoutButton")));
    shoot(QStringLiteral("connection_menu_online"));

    // The portal stops answering the status: offline with the stored user, logout dimmed.
    account.portal.server().route("GET", QStringLiteral("/api/v1/user/status"),
        [](const CloudServer::Request&) { return CloudServer::Reply::with(503, "{}"); });
    // The 503 reply is already in place when the menu is closed and opened again. This status
    // keeps the user's name on show, unlike the 403 further down, which brings back the login
    // button with an error text.
    ui::ContextExtensions::pop(page());
    settle();
    openMenu();
    ASSERT_TRUE(waitUntil([this] { return indicator() == QStringLiteral("OFFLINE (error)"); }));
    EXPECT_FALSE(find(QStringLiteral("FirmwareDownloadEntry")));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmSoloUserName"))->text(), QStringLiteral("Lovelace, Ada"));
    EXPECT_TRUE(shimmering(QStringLiteral("OmSoloLogoutButton")));
    shoot(QStringLiteral("connection_menu_offline"));

    // The portal refuses the stored login.
    account.portal.server().route("GET", QStringLiteral("/api/v1/user/status"),
        [](const CloudServer::Request&) { return CloudServer::Reply::with(403, "{}"); });
    ui::ContextExtensions::pop(page());
    settle();
    openMenu();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSoloErrorText")) != nullptr; }));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmSoloErrorText"))->text(),
        QStringLiteral("Please log in to Ombrix Solo again."));
    EXPECT_TRUE(find(QStringLiteral("OmSoloLoginButton")));
    EXPECT_EQ(indicator(), QString());
}

// A login kept from an earlier start is taken up by the page itself: the menu of the next start shows the
// user without a new login.
TEST_F(ConnectionPageMenuTest, AStoredCloudLoginIsTakenUpWhenThePageStartsAgain)
{
    openPage();
    logInToCloudAccount();
    restartApplication();
    connectivity->report({ infra::ConnectivityKind::ethernet });
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPageTabs")) != nullptr; }));
    // The login is awaited before the menu is opened, which shows that the page takes it up and
    // not the menu. The state pointer is null in any other state, so it is tested before isOnline
    // is read.
    ASSERT_TRUE(waitUntil([this] {
        const auto* loggedIn = cloudAccount()->state().as<app::OmSoloConnectionState::LoggedIn>();
        return loggedIn && loggedIn->isOnline;
    }));
    openMenu();
    EXPECT_EQ(indicator(), QStringLiteral("CONNECTED"));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmSoloUserName"))->text(), QStringLiteral("Lovelace, Ada"));
    EXPECT_FALSE(find(QStringLiteral("OmSoloLoginButton")));
}

TEST_F(ConnectionPageMenuTest, FailedLoginShowsTheErrorAndTheLoginButtonAgain)
{
    openPage();
    openMenu();
    const std::optional<QUrl> address = cloudAccount()->loadUrlWithAuthorizationCredentials();
    QUrl redirect = test::cloud::CloudAccount::browse(*address);
    QUrlQuery query(redirect);
    // Only the code is exchanged; the other query items of the genuine redirect stay, so the login
    // fails because of the code and nothing else.
    query.removeQueryItem(QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("code"), QStringLiteral("never-issued"));
    // QUrlQuery works on a copy, so the changed query has to be written back into the address.
    redirect.setQuery(query);
    test::runTask(cloudAccount()->detectAuthCodeAndLoginByLink(redirect));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSoloErrorText")) != nullptr; }));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmSoloErrorText"))->text(),
        QStringLiteral("An error has occurred during Ombrix Solo login. Please try again."));
    EXPECT_TRUE(find(QStringLiteral("OmSoloLoginButton")));
    EXPECT_FALSE(shimmering(QStringLiteral("OmSoloLoginButton")));
    shoot(QStringLiteral("connection_menu_error"));
}

TEST_F(ConnectionPageMenuTest, FirmwareEntryOpensTheDownloadDialogWithTheVersionsRead)
{
    account.portal.setFirmware("orvo", { QStringLiteral("1.16.0-rc4"), QByteArray("zip"), true, {}, false });
    // This one has no version, yet the cubit is still expected to reach AvailableVersions.
    account.portal.setFirmware("apex", { std::nullopt, {}, true, {}, false });
    openPage();
    logInToCloudAccount();
    openMenu();
    tap(QStringLiteral("FirmwareDownloadEntry"));
    ASSERT_TRUE(waitUntil(
        [this] { return find<ui::FirmwareDownloadDialog>(QStringLiteral("OmDialog")) != nullptr; }));
    const auto download = ui::HolderProvider::read<app::FirmwareDownloadCubit>(root());
    // This has to be an ASSERT: the next line dereferences the state as AvailableVersions, which
    // would be null in any other state.
    ASSERT_TRUE(
        waitUntil([&] { return download->state().is<app::FirmwareDownloadState::AvailableVersions>(); }));
    EXPECT_TRUE(download->state().as<app::FirmwareDownloadState::AvailableVersions>()->wifi.isNewer());
    EXPECT_TRUE(waitUntil([this] { return !menuOpen(); }));
}

} // namespace
