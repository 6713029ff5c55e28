/*
 * Runs the cloud account's login, restart and logout from the adapter down to a simulated portal,
 * with token storage and clock supplied by the test account. A login begins with the authorization
 * address, passes through a browser redirect and ends when the adapter receives the redirect link
 * and exchanges its code for tokens. Tests then compare three views of the result: what the
 * adapter reports, what the portal received and what storage holds. Since storage belongs to the
 * account and not to the application, building a second application over the same account acts as
 * a program restart.
 */
#include "domain/om_solo_connection/om_solo_exception.h"
#include "infrastructure/ombrix_solo/oauth2_exception.h"
#include "infrastructure/ombrix_solo/rest_om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "infrastructure/platform_adapters/app_links_helper.h"
#include "infrastructure/platform_adapters/host_deep_link_listener.h"
#include "support/cloud/cloud_account.h"
#include "support/run_task.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using domain::OmSoloError;
using domain::OmSoloException;
using test::runTask;
using test::valueOf;
using test::cloud::CloudAccount;

// Expected user for the portal's answers; the JSON literals in the storage checks repeat these
// values and must change with them.
const dto::OmSoloUserDetails ada { QStringLiteral("Ada"), QStringLiteral("Lovelace"),
    QStringLiteral("ada@example.org") };

// The cloud account's adapter as the application builds it, over the portal of the test's account.
class CloudAccountLoginTest : public ::testing::Test
{
protected:
    // One stack of three layers, each built over the one before. Tests mostly talk to the adapter
    // and use the caller directly to log in or to look at the client held in memory.
    struct Application
    {
        std::shared_ptr<infra::OAuth2RestCaller> caller;
        std::shared_ptr<infra::RestOmbrixSoloApi> api;
        std::shared_ptr<infra::RestOmSoloConnectionAdapter> adapter;
    };

    // Each call builds a new caller without a client or pending login, over the account's lasting
    // storage and clock. Passing other settings changes the addresses the application uses while
    // the account's portal stays as it is.
    Application start(const infra::CloudSettings& settings) const
    {
        Application application;
        application.caller
            = std::make_shared<infra::OAuth2RestCaller>(settings, account.storage, account.clock);
        application.api = std::make_shared<infra::RestOmbrixSoloApi>(application.caller, settings);
        application.adapter
            = std::make_shared<infra::RestOmSoloConnectionAdapter>(application.api, account.storage);
        return application;
    }
    Application start() const { return start(account.settings); }

    // What a login with `adapter` ends in, as the state holder sees it.
    std::optional<OmSoloError> failureOf(infra::OmSoloConnectionAdapter& adapter, const QString& link)
    {
        try {
            // A failed task only throws here, at rethrow. An exception of another type is not
            // caught and fails the test, so nullopt means that the login succeeded.
            runTask(adapter.processAuthCodeAndLogin(link)).rethrow();
        } catch (const OmSoloException& error) {
            return error.error();
        }
        return std::nullopt;
    }

    static QString withQueryItem(const QUrl& url, const QString& key, const QString& value)
    {
        QUrl changed = url;
        QUrlQuery query(url);
        // Existing items go first, so the key occurs exactly once afterwards. An empty value
        // leaves the key in the link, as in "code=".
        query.removeAllQueryItems(key);
        query.addQueryItem(key, value);
        changed.setQuery(query);
        return changed.toString(QUrl::FullyEncoded);
    }

    // GoogleTest creates a new fixture for each test, so portal records and stored tokens do not
    // pass from one test to the next.
    CloudAccount account;
};

TEST_F(CloudAccountLoginTest, LoginThroughTheBrowserAndTheSecondStartsHandOver)
{
    QTemporaryDir runtime;
    // A socket path inside the temporary directory keeps this test apart from a running
    // application and from parallel test runs.
    const QString socket = runtime.filePath(QStringLiteral("links"));
    auto running = std::make_shared<infra::AppLinksHelper>(QStringLiteral("quorvane"), socket);
    // The first helper has to own the socket before the second one claims it below; otherwise the
    // second would find nobody to hand its link to.
    ASSERT_EQ(running->claim({ QStringLiteral("quorvane") }), infra::AppLinksHelper::Role::primary);
    infra::HostDeepLinkListener listener(running);
    const Application application = start();
    int delivered = 0;
    // As the cloud account's state holder subscribes: the whole link goes to the adapter.
    const auto subscription = listener.subscribe({ QUrl(QStringLiteral("quorvane://app/authorized")),
        [&delivered, adapter = application.adapter](QUrl link) -> QCoro::Task<> {
            // The lambda contains no co_await, so it is a plain function: the count rises at
            // delivery, even if the login task it returns fails later.
            ++delivered;
            return adapter->processAuthCodeAndLogin(link.toString(QUrl::FullyEncoded));
        } });

    // Asking for the address also starts the pending login, whose state and challenge the redirect
    // must match later.
    const QUrl loginAddress = application.adapter->getAuthorizationUri();
    const QUrl redirect = CloudAccount::browse(loginAddress);
    const QUrlQuery checked = account.portal.lastAuthorization();
    EXPECT_EQ(checked.queryItemValue(QStringLiteral("client_id")), account.settings.clientId);
    EXPECT_EQ(checked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
        QStringLiteral("quorvane://app/authorized"));
    EXPECT_EQ(checked.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    EXPECT_EQ(checked.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_EQ(checked.queryItemValue(QStringLiteral("forcelogin")), QStringLiteral("true"));
    // The absent scope is part of the expected request, so adding one in the caller fails here.
    EXPECT_FALSE(checked.hasQueryItem(QStringLiteral("scope")));
    EXPECT_EQ(redirect.scheme() + "://" + redirect.host() + redirect.path(),
        QStringLiteral("quorvane://app/authorized"));
    EXPECT_EQ(QUrlQuery(redirect).queryItemValue(QStringLiteral("state")),
        checked.queryItemValue(QStringLiteral("state")));

    // A second helper on the same socket plays the second program start: its arguments are the
    // program name and the link, and it ends as handedOver instead of primary.
    ASSERT_EQ(infra::AppLinksHelper(QStringLiteral("quorvane"), socket)
                  .claim({ QStringLiteral("quorvane"), redirect.toString(QUrl::FullyEncoded) }),
        infra::AppLinksHelper::Role::handedOver);
    // The link arrives through the event loop, so the loop must run for the login to proceed. It
    // stops as soon as tokens are stored, or after 100 rounds of 20 ms, about two seconds, and the
    // checks below then fail.
    for (int wait = 0; wait < 100 && !account.storedTokens(); ++wait)
        test::spinEventLoop(20ms);

    EXPECT_EQ(delivered, 1);
    ASSERT_EQ(account.portal.tokenRequests().size(), 1);
    const auto exchange = account.portal.tokenRequests().front();
    EXPECT_EQ(exchange.grantType, QStringLiteral("authorization_code"));
    EXPECT_TRUE(exchange.clientAuthenticated);
    EXPECT_TRUE(exchange.verifierMatched);
    EXPECT_TRUE(exchange.accepted);
    // If nothing is stored, the empty text parses to an empty object and the checks below fail on
    // empty strings instead of reading an empty optional.
    const QJsonObject stored = QJsonDocument::fromJson(
        account.storedEntry(QStringLiteral("oauth2_tokens")).value_or(QString()).toUtf8())
                                   .object();
    EXPECT_TRUE(account.portal.issuedAccessToken(stored.value(QStringLiteral("accessToken")).toString()));
    EXPECT_TRUE(account.portal.acceptsRefreshToken(stored.value(QStringLiteral("refreshToken")).toString()));
    EXPECT_TRUE(valueOf(application.adapter->getLoginStatus()));
    EXPECT_EQ(valueOf(application.adapter->getLoggedInUserDetails()), ada);
    // The stored entry is compared as text, so field order and spacing count as well as the
    // values.
    EXPECT_EQ(account.storedEntry(QStringLiteral("om_solo_user_details")),
        QStringLiteral(R"({"firstName":"Ada","lastName":"Lovelace","email":"ada@example.org"})"));
}

// A link that must not log anyone in, made after `adapter` may have started a login.
struct RefusedLink
{
    const char* name;
    // Besides returning the link, this brings adapter and portal into the state the row needs,
    // which can include a complete earlier login.
    std::function<QString(CloudAccount&, infra::OmSoloConnectionAdapter&)> make;
};

// Each row must fail as a communication error before any code exchange, leaving no tokens behind.
TEST_F(CloudAccountLoginTest, LinksThatAreNotThePendingLoginsAnswerReachNoTokenEndpoint)
{
    // Starts a login and returns the portal's redirect, which would be accepted unchanged; the
    // rows then spoil one thing about it.
    const auto answer = [](CloudAccount&, infra::OmSoloConnectionAdapter& adapter) {
        return CloudAccount::browse(adapter.getAuthorizationUri());
    };
    const std::vector<RefusedLink> cases {
        { "wrong state",
            [&answer](CloudAccount& cloud, auto& adapter) {
                return withQueryItem(
                    answer(cloud, adapter), QStringLiteral("state"), QStringLiteral("forged-state"));
            } },
        { "no pending login",
            [](CloudAccount&, auto&) {
                // No authorization address was requested from this new adapter, so there is no
                // state that the link could match.
                return QStringLiteral("quorvane://app/authorized?code=abc&state=xyz");
            } },
        { "the same link twice",
            [&answer](CloudAccount& cloud, auto& adapter) {
                const QString link = answer(cloud, adapter).toString(QUrl::FullyEncoded);
                // The first use must succeed, or the row would prove nothing about the second. The
                // tokens it stored are then removed, because the shared checks expect empty
                // storage.
                runTask(adapter.processAuthCodeAndLogin(link)).rethrow();
                runTask(cloud.storage->removeOAuthTokens()).rethrow();
                return link;
            } },
        { "login denied",
            [&answer](CloudAccount& cloud, auto& adapter) {
                // The denial applies to the next login, so it has to be set before the browser
                // visit inside answer.
                cloud.portal.denyNextLogin();
                return answer(cloud, adapter).toString(QUrl::FullyEncoded);
            } },
        { "another scheme",
            [&answer](CloudAccount& cloud, auto& adapter) {
                QUrl link = answer(cloud, adapter);
                // Code and state still match in this row and the next two; only the address
                // differs, so the adapter has to compare scheme, host and path too.
                link.setScheme(QStringLiteral("quorvane-evil"));
                return link.toString(QUrl::FullyEncoded);
            } },
        { "another host",
            [&answer](CloudAccount& cloud, auto& adapter) {
                QUrl link = answer(cloud, adapter);
                link.setHost(QStringLiteral("evil"));
                return link.toString(QUrl::FullyEncoded);
            } },
        { "another path",
            [&answer](CloudAccount& cloud, auto& adapter) {
                QUrl link = answer(cloud, adapter);
                link.setPath(QStringLiteral("/authorized/more"));
                return link.toString(QUrl::FullyEncoded);
            } },
        { "no code",
            [&answer](CloudAccount& cloud, auto& adapter) {
                // The code stays in the link as an empty item, while the state is still the right
                // one.
                return withQueryItem(answer(cloud, adapter), QStringLiteral("code"), QString());
            } },
    };
    for (const RefusedLink& row : cases) {
        SCOPED_TRACE(row.name);
        // A new application for each row drops the pending login of the row before; the account
        // and its request records are shared.
        const Application application = start();
        const QString link = row.make(account, *application.adapter);
        // Counted after make, because "the same link twice" performs one real exchange there: the
        // count is then 1 before the refused attempt and must still be 1 after it.
        const qsizetype exchangesBefore = account.portal.tokenRequests().size();
        EXPECT_EQ(failureOf(*application.adapter, link), OmSoloError::communication);
        EXPECT_EQ(account.portal.tokenRequests().size(), exchangesBefore);
        EXPECT_EQ(account.storedTokens(), std::nullopt);
        EXPECT_FALSE(valueOf(application.adapter->getLoginStatus()));
    }
}

// Here the state is right and only the code is wrong, so the exchange does go out and it is the
// portal that refuses it.
TEST_F(CloudAccountLoginTest, CodeThePortalRefusesStoresNothing)
{
    const Application application = start();
    const QUrl redirect = CloudAccount::browse(application.adapter->getAuthorizationUri());
    EXPECT_EQ(failureOf(*application.adapter,
                  withQueryItem(redirect, QStringLiteral("code"), QStringLiteral("bogus"))),
        OmSoloError::communication);
    ASSERT_EQ(account.portal.tokenRequests().size(), 1);
    EXPECT_FALSE(account.portal.tokenRequests().front().accepted);
    EXPECT_EQ(account.storedTokens(), std::nullopt);
    EXPECT_FALSE(valueOf(application.adapter->getLoginStatus()));
}

TEST_F(CloudAccountLoginTest, RestartLogsInWithTheStoredTokensAndKeepsARotatedRefreshToken)
{
    // The temporary application is gone after this statement, so what the restarted one knows of
    // the login comes from storage.
    account.logIn(*start().caller);
    const dto::OAuthTokens atLogin = *account.storedTokens();
    // Switched on after the login, so that the renewal at restart is what brings a different
    // refresh token.
    account.portal.setRotatesRefreshTokens(true);
    // Number of requests made by the login, used below to look only at those sent after the
    // restart.
    const qsizetype seen = account.portal.server().requests().size();

    const Application restarted = start();
    EXPECT_TRUE(valueOf(restarted.adapter->performAutoLogin()));

    const auto requests = account.portal.server().requests().mid(seen);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method + ' ' + requests[0].path.toUtf8(), "POST /oauth/v2/token");
    EXPECT_EQ(requests[0].header("content-type"), "application/x-www-form-urlencoded");
    // The body is compared byte for byte, key order included. The arg call with several strings
    // fills all placeholders in one pass, so a percent sign within a value is not replaced again.
    EXPECT_EQ(requests[0].body,
        QStringLiteral(R"({"client_id":"%1","client_secret":"%2","grant_type":"refresh_token",)"
                       R"("redirect_uri":"quorvane://app/authorized","refresh_token":"%3"})")
            .arg(account.settings.clientId, account.settings.clientSecret, *atLogin.refreshToken)
            .toUtf8());
    EXPECT_EQ(requests[1].method + ' ' + requests[1].path.toUtf8(), "GET /api/v1/user/status");
    const dto::OAuthTokens renewed = *account.storedTokens();
    EXPECT_NE(renewed.refreshToken, atLogin.refreshToken);
    EXPECT_TRUE(account.portal.acceptsRefreshToken(*renewed.refreshToken));
    // The status request carries the renewed token, which shows that the renewal finished before
    // it was sent.
    EXPECT_EQ(requests[1].header("authorization"), "Bearer " + renewed.accessToken.toUtf8());
    EXPECT_EQ(account.storedEntry(QStringLiteral("om_solo_user_details")),
        QStringLiteral(R"({"firstName":"Ada","lastName":"Lovelace","email":"ada@example.org"})"));

    EXPECT_TRUE(valueOf(restarted.adapter->getPortalConnectionStatus()));
    // From here the portal answers 403, which must surface as reLoginNecessary and not as a plain
    // false or a communication error.
    account.portal.setRequiresLoginAgain(true);
    try {
        runTask(restarted.adapter->getPortalConnectionStatus()).rethrow();
        ADD_FAILURE() << "a 403 did not ask for a new login";
    } catch (const OmSoloException& error) {
        EXPECT_EQ(error.error(), OmSoloError::reLoginNecessary);
    }
    EXPECT_TRUE(valueOf(restarted.adapter->getLoginStatus())) << "the tokens stay until the user logs out";
}

TEST_F(CloudAccountLoginTest, WithoutStoredTokensTheClientGoesOutWithoutAToken)
{
    const Application application = start();
    EXPECT_FALSE(valueOf(application.adapter->performAutoLogin()));
    EXPECT_FALSE(valueOf(application.adapter->getPortalConnectionStatus()));
    const auto asked = account.portal.server().requestsTo(QStringLiteral("/api/v1/user/status"));
    // Both calls together cause one status request, and it carries no authorization header.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front().header("authorization"), QByteArray());
    EXPECT_TRUE(account.portal.tokenRequests().isEmpty());
}

TEST_F(CloudAccountLoginTest, LogoutOnline)
{
    const Application application = start();
    account.logIn(*application.caller);
    // Proves that the login works before the logout, so the empty storage below is the logout's
    // doing.
    EXPECT_EQ(valueOf(application.adapter->getLoggedInUserDetails()), ada);

    runTask(application.adapter->logout()).rethrow();
    EXPECT_EQ(account.portal.logouts(), 1);
    EXPECT_EQ(account.storedTokens(), std::nullopt);
    EXPECT_EQ(account.storedEntry(QStringLiteral("om_solo_user_details")), std::nullopt);
    // Clearing storage is not enough: the client in the caller's memory must be gone as well.
    EXPECT_THROW(application.caller->getAccessAndRefreshToken(), infra::OAuth2Exception);
    EXPECT_FALSE(valueOf(application.adapter->getPortalConnectionStatus()));
}

TEST_F(CloudAccountLoginTest, LogoutOfflineForgetsEverythingAndReportsTheFailure)
{
    // Listening briefly obtains a free port from the system. The number is read before close,
    // since a closed server reports port 0, and connections to it are refused afterwards.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    auto offline = account.settings;
    // Only the account site becomes unreachable. The portal address stays valid, so login and user
    // details still work and the logout alone fails.
    offline.accountSiteBaseAddress = QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    const Application application = start(offline);
    account.logIn(*application.caller);
    EXPECT_EQ(valueOf(application.adapter->getLoggedInUserDetails()), ada);

    try {
        // The failure is reported, yet tokens, details and client must be gone, so local cleanup
        // may not depend on the site's answer.
        runTask(application.adapter->logout()).rethrow();
        ADD_FAILURE() << "an offline logout reported success";
    } catch (const OmSoloException& error) {
        EXPECT_EQ(error.error(), OmSoloError::communication);
    }
    EXPECT_EQ(account.storedTokens(), std::nullopt);
    EXPECT_EQ(account.storedEntry(QStringLiteral("om_solo_user_details")), std::nullopt);
    EXPECT_THROW(application.caller->getAccessAndRefreshToken(), infra::OAuth2Exception);
}

TEST_F(CloudAccountLoginTest, StoredDetailsAreGivenWithoutAskingThePortal)
{
    runTask(account.storage->storeOmSoloUserDetails(ada)).rethrow();
    const Application application = start();
    EXPECT_EQ(valueOf(application.adapter->getLoggedInUserDetails()), ada);
    // The empty list also rules out a token renewal, not just a request for the details.
    EXPECT_TRUE(account.portal.server().requests().isEmpty());
}

} // namespace
