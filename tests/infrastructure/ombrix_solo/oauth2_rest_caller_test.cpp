/*
 * Tests the OAuth2 caller directly, without the API and adapter above it: login links, requests,
 * token renewal and the server's certificate. A client comes into being through a login, through
 * stored tokens, which are renewed at once, or through an exchanged token; requests are refused
 * until one exists. The tests read the caller's tokens, the account's storage and the portal's
 * request log side by side, because the caller must keep memory and storage in step. Time comes
 * from the account's clock, so expiry needs no waiting.
 */
#include "infrastructure/ombrix_solo/oauth2_exception.h"
#include "support/cloud/cloud_account.h"
#include "support/cloud/cloud_secrets.h"
#include "support/cloud/suite_log.h"
#include "support/run_task.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using infra::RequestType;
using test::runTask;
using test::valueOf;
using test::cloud::CloudAccount;
using test::cloud::CloudServer;

class OAuth2RestCallerTest : public ::testing::Test
{
protected:
    // The token endpoint answers every request with `reply` from now on.
    void answerTokenRequests(CloudServer::Reply reply)
    {
        // The reply is captured by copy, because the route is used long after this function has
        // returned.
        account.portal.server().route("POST", QStringLiteral("/oauth/v2/token"),
            [reply](const CloudServer::Request&) { return reply; });
    }

    QString queryValue(const QUrl& url, const QString& key) const
    {
        return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
    }

    CloudAccount account;
};

TEST_F(OAuth2RestCallerTest, EachLoginHasItsOwnChallengeAndStateAndOnlyTheLatestOneCanBeAnswered)
{
    const auto caller = account.newCaller();
    const QUrl first = caller->getAuthorizationUri();
    // The first login is answered before the second begins, so its redirect is genuine and fails
    // below only because a newer login has replaced it.
    const QUrl firstRedirect = CloudAccount::browse(first);
    const QUrl second = caller->getAuthorizationUri();
    EXPECT_NE(queryValue(first, QStringLiteral("code_challenge")),
        queryValue(second, QStringLiteral("code_challenge")));
    EXPECT_NE(queryValue(first, QStringLiteral("state")), queryValue(second, QStringLiteral("state")));
    // At 6 bits per character, as in base64url, 22 characters hold 132 bits, while 21 would hold
    // only 126.
    EXPECT_GE(queryValue(second, QStringLiteral("state")).size(), 22) << "at least 128 bits";

    EXPECT_THROW(
        runTask(caller->extractAuthCodeAndLogin(firstRedirect.toString())).rethrow(), infra::OAuth2Exception);
    EXPECT_TRUE(account.portal.tokenRequests().isEmpty());

    // The refused link above must not have used up the second login, which is still pending and
    // succeeds here.
    const QUrl secondRedirect = CloudAccount::browse(second);
    runTask(caller->extractAuthCodeAndLogin(secondRedirect.toString())).rethrow();
    ASSERT_EQ(account.portal.tokenRequests().size(), 1);
    EXPECT_TRUE(account.portal.tokenRequests().front().accepted);
    EXPECT_TRUE(account.portal.issuedAccessToken(caller->getAccessAndRefreshToken().accessToken));
}

TEST_F(OAuth2RestCallerTest, RedirectWithFurtherParametersGivesOnlyTheCode)
{
    const auto caller = account.newCaller();
    QUrl redirect = CloudAccount::browse(caller->getAuthorizationUri());
    QUrlQuery query(redirect);
    // The ampersand lies inside a value and has to stay percent-encoded, hence FullyEncoded below;
    // decoded, it would split the item in two.
    query.addQueryItem(QStringLiteral("session_state"), QStringLiteral("x&y"));
    query.addQueryItem(QStringLiteral("iss"), QStringLiteral("portal"));
    redirect.setQuery(query);
    runTask(caller->extractAuthCodeAndLogin(redirect.toString(QUrl::FullyEncoded))).rethrow();
    ASSERT_EQ(account.portal.tokenRequests().size(), 1);
    EXPECT_TRUE(account.portal.tokenRequests().front().accepted);
}

TEST_F(OAuth2RestCallerTest, PendingLoginEndsAfterTenMinutes)
{
    const auto caller = account.newCaller();
    const QUrl redirect = CloudAccount::browse(caller->getAuthorizationUri());
    // Exactly ten minutes is already too late, so the limit itself no longer counts as pending.
    account.clock->advance(10min);
    EXPECT_THROW(
        runTask(caller->extractAuthCodeAndLogin(redirect.toString())).rethrow(), infra::OAuth2Exception);
    EXPECT_TRUE(account.portal.tokenRequests().isEmpty());
}

TEST_F(OAuth2RestCallerTest, RequestsNeedAClientAndCarryItsToken)
{
    const auto caller = account.newCaller();
    try {
        runTask(caller->request(RequestType::get, account.settings.portalBaseAddress)).rethrow();
        ADD_FAILURE() << "a request without a client went out";
    } catch (const infra::OAuth2Exception& error) {
        // The wording is compared in full, so changing the message in the caller fails here.
        EXPECT_STREQ(error.what(), "OAuth2Client is not initialized.");
    }
    EXPECT_THROW(caller->getAccessAndRefreshToken(), infra::OAuth2Exception);

    caller->createClientWithExchangedToken(QStringLiteral("exchanged-token"));
    // For a DELETE the caller drops both the body and the additional headers, as the checks on the
    // sent request show, while the token is still attached.
    const auto response
        = valueOf(caller->request(RequestType::delete_, account.settings.portalBaseAddress + "/x",
            QStringLiteral("{\"dropped\":true}"), { { QStringLiteral("X-Dropped"), QStringLiteral("1") } }));
    // An error status is returned as an ordinary response; exceptions are left for requests that
    // could not be made.
    EXPECT_EQ(response.statusCode, 404) << "every status comes back";
    const CloudServer::Request sent = account.portal.server().requests().back();
    EXPECT_EQ(sent.method, "DELETE");
    EXPECT_EQ(sent.body, QByteArray());
    EXPECT_EQ(sent.header("x-dropped"), QByteArray());
    EXPECT_EQ(sent.header("authorization"), "Bearer exchanged-token");

    // Deleting the client brings the caller back to its first state, where requests throw.
    caller->deleteClient();
    EXPECT_THROW(runTask(caller->request(RequestType::get, account.settings.portalBaseAddress)).rethrow(),
        infra::OAuth2Exception);
}

// What a client rebuilt from stored tokens holds when the portal answers the renewal with `reply`.
struct RenewalCase
{
    const char* name;
    // Varied independently of the body, to show that the status plays no part in the decision.
    int status;
    QByteArray body;
    // Whether the answer's access token replaces the stored one (and is stored).
    bool renewed;
};

// The body alone decides: a complete record is accepted even with status 400, and one without
// "expires" is rejected even with 200. In the rejected rows the old tokens stay in memory and in
// storage.
TEST_F(OAuth2RestCallerTest, RenewalTakesOnlyACompleteTokenRecordWhateverItsStatus)
{
    const std::vector<RenewalCase> cases {
        { "complete", 200, R"({"access_token":"new","token_type":"Bearer","expires":1,"expires_in":3600})",
            true },
        { "complete with 400", 400,
            R"({"access_token":"new","token_type":"Bearer","expires":1,"expires_in":3600})", true },
        { "without expires", 200, R"({"access_token":"new","token_type":"Bearer","expires_in":3600})",
            false },
        { "an OAuth2 error", 400, R"({"error":"invalid_grant"})", false },
        { "not JSON", 502, "Bad gateway", false },
    };
    const dto::OAuthTokens stored { QStringLiteral("old-access"), QStringLiteral("old-refresh") };
    for (const RenewalCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Stored anew for each row, since an accepted renewal leaves "new" in the shared storage.
        runTask(account.storage->storeOAuthTokens(stored)).rethrow();
        // The route must be in place before the client is created, because creating it from tokens
        // sends the renewal immediately.
        answerTokenRequests(CloudServer::Reply::with(row.status, row.body));
        const auto caller = account.newCaller();
        // A rejected renewal does not throw: the client is still created, with the old tokens.
        runTask(caller->createClientWithTokens(stored)).rethrow();
        // None of the answers contains a refresh token, so the stored one is kept even when the
        // access token changes.
        const dto::OAuthTokens expected { row.renewed ? QStringLiteral("new") : stored.accessToken,
            stored.refreshToken };
        EXPECT_EQ(caller->getAccessAndRefreshToken(), expected);
        EXPECT_EQ(account.storedTokens(), expected);
        const CloudServer::Request renewal = account.portal.server().requests().back();
        EXPECT_EQ(renewal.header("authorization"), QByteArray()) << "the renewal goes out without a token";
    }
}

TEST_F(OAuth2RestCallerTest, RenewalThatGetsNoAnswerKeepsTheStoredTokens)
{
    auto unreachable = account.settings;
    // No server of this test listens on port 1, so the renewal ends without any HTTP answer.
    unreachable.portalBaseAddress = QStringLiteral("https://127.0.0.1:1");
    const auto caller
        = std::make_shared<infra::OAuth2RestCaller>(unreachable, account.storage, account.clock);
    // Taken before the renewal, so that only log lines written from here on are searched.
    const qsizetype mark = test::cloud::SuiteLog::mark();
    const dto::OAuthTokens stored { QStringLiteral("kept-access"), std::nullopt };
    runTask(caller->createClientWithTokens(stored)).rethrow();
    EXPECT_EQ(caller->getAccessAndRefreshToken(), stored);
    // The log line is matched literally, spelling included, so it must change together with the
    // caller's text.
    EXPECT_TRUE(test::cloud::SuiteLog::linesSince(mark).contains(
        "OAuth2Client cloud not refresh client credentials. User is offline or has to login again."));
}

TEST_F(OAuth2RestCallerTest, CloudServerWithACertificateOfAnUnknownAuthorityIsRefused)
{
    // The second portal knows the same client data as the real one; the authority behind its
    // certificate is what sets it apart.
    test::cloud::PortalSimulator impostor(
        { account.settings.clientId, account.settings.clientSecret, account.settings.redirectAddress() },
        test::cloud::TestCertificateAuthority::unknown());
    const auto caller = account.newCaller();
    // With a client in place, the exception below cannot come from the check for an uninitialized
    // client.
    caller->createClientWithExchangedToken(QStringLiteral("token-for-the-impostor"));
    EXPECT_THROW(runTask(caller->request(RequestType::get,
                             impostor.baseAddress() + QStringLiteral("/api/v1/user/status")))
                     .rethrow(),
        infra::OAuth2Exception);
    // The connection has to fail during the TLS handshake, before a request with the token in its
    // header is sent.
    EXPECT_TRUE(impostor.server().requests().isEmpty());
}

} // namespace
