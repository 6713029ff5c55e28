/*
 * Tests login, automatic login, status check and logout of the connection holder against a
 * simulated portal, judged by the states it publishes and the tokens left in storage. A login
 * starts with browseLogin(), which makes it pending and returns the portal's redirect; the
 * redirect then reaches the holder through a second process or by a direct call. holderFor()
 * builds a holder and moves the state log over to it. Holders share the account's storage, so a
 * new one takes up what an earlier one stored, and takeStates() empties the log between steps.
 */
#include "application/om_solo_connection/om_solo_connection_cubit.h"

#include "infrastructure/ombrix_solo/rest_om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "infrastructure/platform_adapters/app_links_helper.h"
#include "infrastructure/platform_adapters/host_deep_link_listener.h"
#include "support/cloud/cloud_account.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::OmSoloConnectionCubit;
using test::cloud::CloudAccount;

const QString loggingIn = QStringLiteral("OmSoloConnectionState.loggingIn()");
const QString loggedOut = QStringLiteral("OmSoloConnectionState.loggedOut()");
const QString loggingOut = QStringLiteral("OmSoloConnectionState.loggingOut()");
const QString error = QStringLiteral("OmSoloConnectionState.error()");
const QString reLogin = QStringLiteral("OmSoloConnectionState.reLoginNecessary()");
const QString adaDetails
    = QStringLiteral("OmSoloUserDetails(firstName: Ada, lastName: Lovelace, email: ada@example.org)");

// For true and the text null this ends in "loggedIn(isOnline: true, userDetails: null)". The
// two-argument arg() fills both places in one pass, so a percent sign in the details is not taken
// for a place marker.
QString loggedIn(bool online, const QString& details)
{
    return QStringLiteral("OmSoloConnectionState.loggedIn(isOnline: %1, userDetails: %2)")
        .arg(online ? QStringLiteral("true") : QStringLiteral("false"), details);
}

// A free coroutine with a pointer parameter: its frame keeps its own copy of the pointer and does
// not depend on the lambda that calls it.
QCoro::Task<> count(int* counter)
{
    ++*counter;
    co_return;
}

// The cloud account as the application builds it, over the portal simulator and the real Secret Service;
// links of the application's scheme arrive over the socket that a second start of the application uses.
class OmSoloConnectionCubitTest : public ::testing::Test
{
protected:
    // The member runtime is declared before links, so the temporary directory exists when the
    // socket path is built from it.
    OmSoloConnectionCubitTest()
        : links(std::make_shared<infra::AppLinksHelper>(
            QStringLiteral("quorvane"), runtime.path() + QStringLiteral("/quorvane-links")))
    {
        // This process has to hold the primary role, so that later starts hand their links to it.
        EXPECT_EQ(links->claim({}), infra::AppLinksHelper::Role::primary);
        deepLinks = std::make_shared<infra::HostDeepLinkListener>(links);
        m_sentinel = deepLinks->subscribe(
            { QUrl(QStringLiteral("quorvane://app/sentinel")), [this](QUrl) { return count(&sentinels); } });
        cubit = holderFor(account.settings);
    }
    ~OmSoloConnectionCubitTest() override
    {
        // The sentinel's handler captures this, so it is removed while the members it uses still
        // exist.
        m_sentinel();
        cubit->close();
    }

    // A holder over its own adapters with `settings`, the store shared with the account.
    std::shared_ptr<OmSoloConnectionCubit> holderFor(const infra::CloudSettings& settings)
    {
        // The caller is new for this holder, so a login pending in an earlier holder is unknown to
        // it even though the storage is shared.
        auto api = std::make_shared<infra::RestOmbrixSoloApi>(
            std::make_shared<infra::OAuth2RestCaller>(settings, account.storage, account.clock), settings);
        auto holder = std::make_shared<OmSoloConnectionCubit>(
            std::make_shared<infra::RestOmSoloConnectionAdapter>(api, account.storage), deepLinks,
            OmSoloConnectionCubit::Settings { settings.appScheme, QUrl(settings.portalBaseAddress) });
        // There is one state subscription, and assigning it replaces the former one, so from here
        // on the log follows the new holder. Entries already in the log stay until takeStates() is
        // called.
        m_states = holder->stream().listen(
            [this](const app::OmSoloConnectionState& state) { states.append(state.toString()); });
        return holder;
    }
    // A second start of the application with `link`, then one with a sentinel link: once that arrived,
    // everything handed over before it has been handled.
    void handOver(const QUrl& link)
    {
        // FullyEncoded keeps the percent escapes of the query, so code and state arrive as the
        // portal wrote them.
        startApplicationWith(link.toString(QUrl::FullyEncoded));
        // Read before the sentinel's start, so an arrival during that start already counts.
        const int before = sentinels;
        startApplicationWith(QStringLiteral("quorvane://app/sentinel"));
        ASSERT_TRUE(test::waitUntil([&] { return sentinels > before; }));
    }
    void startApplicationWith(const QString& argument)
    {
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the new process to the fixture's runtime directory, where the socket
        // quorvane-links lies, and so away from a copy of the application running on the same
        // desktop.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        second.setProcessEnvironment(environment);
        second.start(qEnvironmentVariable("QUORVANE_APP_BINARY"), { argument });
        // The wait has to leave this process's event loop running, since the listener that
        // receives the link lives here.
        ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    }
    QStringList takeStates()
    {
        // Pending deliveries are let in first. Then the list is moved out and left empty, so a
        // call returns only what came since the last one.
        test::spinEventLoop();
        return std::exchange(states, {});
    }
    void run(QCoro::Task<> task) { EXPECT_FALSE(test::runTask(std::move(task)).threw()); }
    // A login's address as the menu's login button takes it, opened in the browser; where the portal
    // redirects to.
    QUrl browseLogin()
    {
        const std::optional<QUrl> address = cubit->loadUrlWithAuthorizationCredentials();
        EXPECT_TRUE(address.has_value());
        // Without an address the result is an empty URL; the expectation above has then already
        // failed the test.
        return address ? CloudAccount::browse(*address) : QUrl();
    }
    // Works on a copy, so the account's own settings stay usable for the next holder. Portal and
    // account site are switched separately because the logout test takes down just the account
    // site.
    static infra::CloudSettings unreachable(infra::CloudSettings settings, bool portal, bool accountSite)
    {
        if (portal)
            settings.portalBaseAddress = QStringLiteral("https://127.0.0.1:1");
        if (accountSite)
            settings.accountSiteBaseAddress = QStringLiteral("https://127.0.0.1:1/account");
        return settings;
    }

    CloudAccount account;
    QTemporaryDir runtime;
    std::shared_ptr<infra::AppLinksHelper> links;
    std::shared_ptr<infra::HostDeepLinkListener> deepLinks;
    std::shared_ptr<OmSoloConnectionCubit> cubit;
    QStringList states;
    int sentinels = 0;

private:
    foundation::DisposeHandler m_sentinel { [] {} };
    // Declared last and so destroyed first, before the list its handler appends to.
    foundation::StreamSubscription m_states;
};

TEST_F(OmSoloConnectionCubitTest, BrowserLoginComesBackThroughASecondStartOfTheApplication)
{
    // Only this test subscribes the holder to incoming links; the others call
    // detectAuthCodeAndLoginByLink() themselves.
    cubit->subscribe();
    const QUrl redirect = browseLogin();

    handOver(redirect);

    // The sentinel shows that the link was handed over, not that the login it started is finished.
    // The third state, the one with the user's details, marks that.
    ASSERT_TRUE(test::waitUntil([this] { return states.size() >= 3; }));
    EXPECT_EQ(takeStates(),
        QStringList({ loggingIn, loggedIn(true, QStringLiteral("null")), loggedIn(true, adaDetails) }));
    const auto tokens = account.storedTokens();
    ASSERT_TRUE(tokens.has_value());
    EXPECT_TRUE(account.portal.issuedAccessToken(tokens->accessToken));
    EXPECT_EQ(account.portal.tokenRequests().size(), 1);

    // The same link once more: the login it answered is over.
    handOver(redirect);
    EXPECT_EQ(takeStates(), QStringList());
    EXPECT_EQ(account.portal.tokenRequests().size(), 1);
}

// A link of the application that is not the answer to the login under way.
struct ForeignLinkCase
{
    const char* name;
    bool loginPending;
    // Turns the portal's redirect into the link under test, so a row departs from a valid answer
    // in one point only.
    std::function<QUrl(QUrl redirect)> link;
};

QUrl withQuery(QUrl link, const QString& query)
{
    link.setQuery(query);
    return link;
}

TEST_F(OmSoloConnectionCubitTest, LinksThatDoNotAnswerThePendingLoginChangeNothing)
{
    const auto codeOf
        = [](const QUrl& redirect) { return QUrlQuery(redirect).queryItemValue(QStringLiteral("code")); };
    const auto stateOf
        = [](const QUrl& redirect) { return QUrlQuery(redirect).queryItemValue(QStringLiteral("state")); };
    // The rows that change the query keep the genuine code, so it is the holder's own check that
    // must stop it. In the row with code_, a plain text search for "code" would find a match,
    // which is why the parameter name has to be compared as a whole.
    const std::vector<ForeignLinkCase> cases {
        { "no login pending", false, [](QUrl redirect) { return redirect; } },
        { "another state", true,
            [&](QUrl redirect) {
                return withQuery(redirect, "code=" + codeOf(redirect) + "&state=forged");
            } },
        { "without state", true,
            [&](QUrl redirect) { return withQuery(redirect, "code=" + codeOf(redirect)); } },
        { "code only as a prefix of another parameter", true,
            [&](QUrl redirect) {
                return withQuery(redirect, "code_=" + codeOf(redirect) + "&state=" + stateOf(redirect));
            } },
        { "another path", true,
            [](QUrl redirect) {
                redirect.setPath(QStringLiteral("/authorized/again"));
                return redirect;
            } },
    };
    for (const ForeignLinkCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row begins with a holder that knows of no login.
        cubit->close();
        cubit = holderFor(account.settings);
        QUrl redirect;
        if (row.loginPending) {
            redirect = browseLogin();
        } else {
            // The redirect is a complete answer, but to a login that another caller began; the
            // holder under test has none that it could belong to.
            infra::OAuth2RestCaller elsewhere(account.settings, account.storage, account.clock);
            redirect = CloudAccount::browse(elsewhere.getAuthorizationUri());
        }
        run(cubit->detectAuthCodeAndLoginByLink(row.link(redirect)));
        EXPECT_EQ(takeStates(), QStringList());
        // No token request means that the link was turned down before its code was sent to the
        // portal.
        EXPECT_EQ(account.portal.tokenRequests().size(), 0);
        EXPECT_EQ(account.storedTokens(), std::nullopt);
    }

    // The pending login's own answer still logs in after all of them.
    const QUrl redirect = browseLogin();
    // Uses the last row's holder, on which browseLogin() has just begun a newer login; the ignored
    // links must not have left it stuck.
    run(cubit->detectAuthCodeAndLoginByLink(redirect));
    EXPECT_EQ(takeStates(),
        QStringList({ loggingIn, loggedIn(true, QStringLiteral("null")), loggedIn(true, adaDetails) }));
}

TEST_F(OmSoloConnectionCubitTest, ACodeThePortalRefusesEndsInError)
{
    const QUrl redirect = browseLogin();
    // The portal takes each code once: another client spends it first.
    QUrlQuery query(redirect);
    // addQueryItem() appends, so the old code has to go first. The state parameter stays as it
    // was: the link passes as the answer to the pending login, and the portal refuses the code
    // after loggingIn has been published.
    query.removeQueryItem(QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("code"), QStringLiteral("never-issued"));
    QUrl forged = redirect;
    forged.setQuery(query);

    run(cubit->detectAuthCodeAndLoginByLink(forged));

    EXPECT_EQ(takeStates(), QStringList({ loggingIn, error }));
    EXPECT_EQ(account.storedTokens(), std::nullopt);
}

// The portal's "error" redirect (the user refused the login) ends the login under way at once; the same
// link again finds no login pending and changes nothing.
TEST_F(OmSoloConnectionCubitTest, ARefusedLoginEndsTheLoginInError)
{
    // Has to come before browseLogin(), whose login is the one to be denied.
    account.portal.denyNextLogin();
    const QUrl refused = browseLogin();

    run(cubit->detectAuthCodeAndLoginByLink(refused));
    run(cubit->detectAuthCodeAndLoginByLink(refused));

    EXPECT_EQ(takeStates(), QStringList({ loggingIn, error }));
    // The refusal is settled from the link alone, without a token request.
    EXPECT_EQ(account.portal.tokenRequests().size(), 0);
    EXPECT_EQ(account.storedTokens(), std::nullopt);
}

// How the stored login and the portal stand when the application starts.
struct AutoLoginCase
{
    const char* name;
    bool loggedInBefore;
    bool portalRefusesTokens;
    bool portalDown;
    QStringList expected;
};

TEST_F(OmSoloConnectionCubitTest, AutomaticLoginFollowsTheStoredTokensAndThePortal)
{
    // In the row with the portal down, portal and account site are both unreachable, so the user's
    // details can come only from what the earlier login stored. They arrive as a second state,
    // after one with null; with the portal answering, the first logged-in state already has them.
    const std::vector<AutoLoginCase> cases {
        { "no stored tokens", false, false, false, { loggingIn, loggedOut } },
        { "stored tokens, portal answers", true, false, false, { loggingIn, loggedIn(true, adaDetails) } },
        { "stored tokens refused", true, true, false, { loggingIn, reLogin } },
        { "stored tokens, portal down", true, false, true,
            { loggingIn, loggedIn(false, QStringLiteral("null")), loggedIn(false, adaDetails) } },
    };
    for (const AutoLoginCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The account's earlier login, as a former run of the application left it.
        account.portal.setRequiresLoginAgain(false);
        cubit->close();
        cubit = holderFor(account.settings);
        if (row.loggedInBefore) {
            run(cubit->detectAuthCodeAndLoginByLink(browseLogin()));
            ASSERT_TRUE(account.storedTokens().has_value());
        }
        cubit->close();
        takeStates();
        // Set only after the earlier login is stored and its states are dropped; set sooner, the
        // refusal would hit that login instead of the automatic one.
        account.portal.setRequiresLoginAgain(row.portalRefusesTokens);
        cubit = holderFor(unreachable(account.settings, row.portalDown, row.portalDown));

        run(cubit->performAutoLogin());

        EXPECT_EQ(takeStates(), row.expected);
        // Leaves no tokens behind for the next row. The states of this logout stay in the log
        // until that row's first takeStates() drops them.
        run(cubit->logout());
    }
}

TEST_F(OmSoloConnectionCubitTest, StatusCheckWhileLoggedInPublishesOnlyTheChangedState)
{
    run(cubit->detectAuthCodeAndLoginByLink(browseLogin()));
    takeStates();

    // The portal still accepts the login, so the check arrives at the state already published and
    // nothing comes out.
    run(cubit->checkLoginStatus());
    EXPECT_EQ(takeStates(), QStringList());

    account.portal.setRequiresLoginAgain(true);
    // The change shows as reLogin alone, without a loggingIn before it as in an automatic login.
    run(cubit->checkLoginStatus());
    EXPECT_EQ(takeStates(), QStringList({ reLogin }));
}

// Whether the account site takes the logout.
struct LogoutCase
{
    const char* name;
    bool accountSiteDown;
    QStringList expected;
    int logouts;
};

TEST_F(OmSoloConnectionCubitTest, LogoutForgetsTheTokensAlsoWhenThePortalsLogoutFails)
{
    // In the second row the logout ends in error and the portal counts none, yet tokens and user
    // details must be gone from the storage just as in the first.
    const std::vector<LogoutCase> cases {
        { "account site answers", false, { loggingOut, loggedOut }, 1 },
        { "account site down", true, { loggingOut, error }, 0 },
    };
    for (const LogoutCase& row : cases) {
        SCOPED_TRACE(row.name);
        cubit->close();
        cubit = holderFor(unreachable(account.settings, false, row.accountSiteDown));
        run(cubit->detectAuthCodeAndLoginByLink(browseLogin()));
        ASSERT_TRUE(account.storedTokens().has_value());
        takeStates();
        // The portal keeps counting over both rows, so a row is judged by the difference.
        const int logoutsBefore = account.portal.logouts();

        run(cubit->logout());

        EXPECT_EQ(takeStates(), row.expected);
        EXPECT_EQ(account.storedTokens(), std::nullopt);
        EXPECT_EQ(account.storedEntry(QStringLiteral("om_solo_user_details")), std::nullopt);
        EXPECT_EQ(account.portal.logouts() - logoutsBefore, row.logouts);
    }
}

} // namespace
