/*
 * Plays the OAuth portal: a login address yields a redirect with a code, the code yields tokens,
 * and the tokens open the user status and firmware resources. The handlers share the sets of
 * issued codes, access tokens and refresh tokens, so each step accepts only what an earlier one
 * handed out. Both kinds of token request enter through one endpoint, which records how each was
 * judged, refused ones included. Switches set by a test change later answers: a denied login, a
 * forced new login or rotating refresh tokens.
 */
#include "support/cloud/portal_simulator.h"

#include "support/cloud/cloud_secrets.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

#include <QCoro/QCoroNetworkReply>

namespace test::cloud {
namespace {

using Reply = CloudServer::Reply;

const QByteArray formType = QByteArrayLiteral("application/x-www-form-urlencoded");
// Only announced to the client: issued access tokens stay in their set, so the portal itself goes
// on accepting them after this time.
constexpr int tokenLifetimeSeconds = 3600;

// Gives each value a readable prefix and remembers it as a secret before anyone can log it.
QString randomText(const QString& prefix)
{
    const QString text = prefix + QUuid::createUuid().toString(QUuid::Id128);
    CloudSecrets::remember(text);
    return text;
}

QString value(const QUrlQuery& query, const QString& key)
{
    // Percent sequences are decoded, and an absent key gives an empty string, which the checks of
    // required parameters then refuse.
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

Reply portalJsonReply(int status, const QJsonObject& object)
{
    return Reply::with(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Reply oauthError(int status, const QString& error)
{
    return portalJsonReply(status, { { QStringLiteral("error"), error } });
}

QString challengeOf(const QString& verifier)
{
    // The S256 method: SHA-256 gives 32 bytes, which are 44 Base64 characters including one "=";
    // without the padding 43 remain.
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool validChallenge(const QString& challenge)
{
    // 43 characters of the URL-safe alphabet is the exact form challengeOf() produces, so padded
    // or ordinary Base64 with "+" or "/" is refused.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{43}")));
    return form.match(challenge).hasMatch();
}

} // namespace

PortalSimulator::PortalSimulator(Client client, const TestCertificateAuthority& authority)
    : m_client(std::move(client))
    , m_server(authority)
{
    // The handlers below capture this, so the portal must not move while its server can answer.
    CloudSecrets::remember(m_client.secret);
    m_server.route("GET", QStringLiteral("/oauth/v2/authorize"),
        [this](const CloudServer::Request& request) { return authorize(request); });
    m_server.route("POST", QStringLiteral("/oauth/v2/token"),
        [this](const CloudServer::Request& request) { return token(request); });
    m_server.route("GET", QStringLiteral("/api/v1/user/status"),
        [this](const CloudServer::Request& request) { return userStatus(request); });
    m_server.route(
        "GET", QStringLiteral("/account/logout"), [](const CloudServer::Request&) { return Reply {}; });
    // Paths are matched whole, so this route doesn't take the "/download" address of the next one.
    m_server.route("GET", QStringLiteral("/api/v1/(orvo|apex)/firmware/version"),
        [this](const CloudServer::Request& request) { return firmware(request, false); });
    m_server.route("GET", QStringLiteral("/api/v1/(orvo|apex)/firmware/version/download"),
        [this](const CloudServer::Request& request) { return firmware(request, true); });
}

// The address is taken by value so that the coroutine owns it across the suspension.
QCoro::Task<std::optional<QUrl>> PortalSimulator::openInBrowser(QUrl authorizationAddress)
{
    QNetworkAccessManager browser;
    QNetworkRequest request(authorizationAddress);
    // Qt 6 follows redirects by default; the manual policy keeps the 302 and its Location header
    // readable.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Declared after the manager, so the reply is destroyed first.
    std::unique_ptr<QNetworkReply> reply(browser.get(request));
    co_await qCoro(reply.get()).waitForFinished(std::chrono::seconds(10));
    // After a timeout or a failed connection there is no status and toInt() gives 0, so those
    // cases end as "no redirect" too.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 302)
        co_return std::nullopt;
    co_return QUrl(QString::fromUtf8(reply->rawHeader("Location")));
}

Reply PortalSimulator::authorize(const CloudServer::Request& request)
{
    const QUrlQuery& query = request.query;
    const QString state = value(query, QStringLiteral("state"));
    // Remembered before the checks, since the state has already travelled in the request even if
    // it is refused.
    CloudSecrets::remember(state);
    const bool valid = value(query, QStringLiteral("forcelogin")) == u"true"
        && value(query, QStringLiteral("response_type")) == u"code"
        && value(query, QStringLiteral("client_id")) == m_client.id
        && value(query, QStringLiteral("redirect_uri")) == m_client.redirectUri
        && value(query, QStringLiteral("code_challenge_method")) == u"S256"
        && validChallenge(value(query, QStringLiteral("code_challenge"))) && !state.isEmpty();
    if (!valid)
        return oauthError(400, QStringLiteral("invalid_request"));
    // Reached only by accepted requests, so a refused one leaves the previous query in place.
    m_lastAuthorization = query;
    QUrlQuery answer;
    // Reading the flag also clears it, so one login is denied and the next succeeds. A request
    // refused above doesn't use it up.
    if (std::exchange(m_denyNextLogin, false)) {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    } else {
        const QString code = randomText(QStringLiteral("code-"));
        // The challenge is stored with the code, because the verifier arrives only later, at the
        // token endpoint.
        m_codes.insert(code, { value(query, QStringLiteral("code_challenge")), m_client.redirectUri });
        answer.addQueryItem(QStringLiteral("code"), code);
    }
    // The state goes back with a denial as well as with a code, so the client can match either to
    // its login.
    answer.addQueryItem(QStringLiteral("state"), state);
    Reply reply = Reply::with(302, {}, QByteArrayLiteral("text/plain"));
    // A successful login gives the redirect address followed by "?code=code-...&state=...".
    reply.headers.append({ QByteArrayLiteral("Location"),
        (m_client.redirectUri + u'?' + answer.toString(QUrl::FullyEncoded)).toUtf8() });
    return reply;
}

Reply PortalSimulator::token(const CloudServer::Request& request)
{
    TokenRequest seen;
    seen.contentType = request.header("content-type");
    seen.body = request.body;
    // The body decides, not the content type: a JSON object is a renewal, and anything else, even
    // an empty body, is handled as a code exchange.
    const bool json = QJsonDocument::fromJson(request.body).isObject();
    Reply reply = json ? renew(request, seen) : exchangeCode(request, seen);
    // The two handlers fill in the rest of the record; the verdict is known only from the finished
    // reply.
    seen.accepted = reply.status == 200;
    m_tokenRequests.append(seen);
    return reply;
}

Reply PortalSimulator::exchangeCode(const CloudServer::Request& request, TokenRequest& seen)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    seen.grantType = value(form, QStringLiteral("grant_type"));
    const QString verifier = value(form, QStringLiteral("code_verifier"));
    CloudSecrets::remember(verifier);
    // Both parts are percent-encoded before joining, so a colon inside them can't be taken for the
    // separator: "a:b" and "c" become "a%3Ab:c".
    const QByteArray basic
        = (QUrl::toPercentEncoding(m_client.id) + ':' + QUrl::toPercentEncoding(m_client.secret)).toBase64();
    seen.clientAuthenticated = request.header("authorization") == QByteArrayLiteral("Basic ") + basic;
    // A code is used up by the first try, whatever comes of it.
    const std::optional<IssuedCode> issued = m_codes.contains(value(form, QStringLiteral("code")))
        ? std::optional<IssuedCode>(m_codes.take(value(form, QStringLiteral("code"))))
        : std::nullopt;
    // Bad client credentials give 401, while the faults checked further down give 400.
    if (!seen.clientAuthenticated)
        return oauthError(401, QStringLiteral("invalid_client"));
    if (seen.contentType != formType || seen.grantType != u"authorization_code" || !issued)
        return oauthError(400, QStringLiteral("invalid_grant"));
    // Recorded before the redirect address is compared, so a request refused for its address alone
    // still shows a matching verifier.
    seen.verifierMatched = challengeOf(verifier) == issued->challenge;
    if (!seen.verifierMatched || value(form, QStringLiteral("redirect_uri")) != issued->redirectUri)
        return oauthError(400, QStringLiteral("invalid_grant"));
    return portalJsonReply(200,
        { { QStringLiteral("access_token"), issueAccessToken() },
            { QStringLiteral("token_type"), QStringLiteral("Bearer") },
            { QStringLiteral("expires_in"), tokenLifetimeSeconds },
            { QStringLiteral("refresh_token"), issueRefreshToken() } });
}

Reply PortalSimulator::renew(const CloudServer::Request& request, TokenRequest& seen)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    seen.grantType = body.value(QStringLiteral("grant_type")).toString();
    const QString refreshToken = body.value(QStringLiteral("refresh_token")).toString();
    // A renewal carries the client's credentials in the body, not in an Authorization header as
    // the code exchange does.
    seen.clientAuthenticated = body.value(QStringLiteral("client_id")).toString() == m_client.id
        && body.value(QStringLiteral("client_secret")).toString() == m_client.secret;
    // The content type must be the form type although the body is JSON. Any failed condition gives
    // the same 400, wrong credentials included.
    const bool valid = seen.clientAuthenticated && seen.contentType == formType
        && seen.grantType == u"refresh_token"
        && body.value(QStringLiteral("redirect_uri")).toString() == m_client.redirectUri
        && m_refreshTokens.contains(refreshToken);
    if (!valid)
        return oauthError(400, QStringLiteral("invalid_grant"));
    // "expires" is a point in time and "expires_in" a duration: a renewal at second 1000 answers
    // 4600 and 3600.
    QJsonObject answer { { QStringLiteral("access_token"), issueAccessToken() },
        { QStringLiteral("token_type"), QStringLiteral("Bearer") },
        { QStringLiteral("expires"), QDateTime::currentSecsSinceEpoch() + tokenLifetimeSeconds },
        { QStringLiteral("expires_in"), tokenLifetimeSeconds } };
    // Without rotation the answer has no "refresh_token", and the client goes on using the one it
    // sent.
    if (m_rotatesRefreshTokens) {
        m_refreshTokens.remove(refreshToken);
        answer.insert(QStringLiteral("refresh_token"), issueRefreshToken());
    }
    return portalJsonReply(200, answer);
}

bool PortalSimulator::authorized(const CloudServer::Request& request) const
{
    const QByteArray authorization = request.header("authorization");
    return authorization.startsWith("Bearer ")
        && m_accessTokens.contains(QString::fromUtf8(authorization.mid(7)));
}

Reply PortalSimulator::firmware(const CloudServer::Request& request, bool download) const
{
    if (!authorized(request))
        return oauthError(401, QStringLiteral("invalid_token"));
    // The path starts with a slash, so section 0 is empty: "/api/v1/orvo/firmware/version" has
    // "api" at 1, "v1" at 2 and "orvo" at 3.
    const QString line = request.path.section(u'/', 3, 3);
    // A line for which no release was set answers 404, unlike a release without a version, which
    // answers 200 with null.
    if (!m_firmware.contains(line))
        return oauthError(404, QStringLiteral("not_found"));
    const FirmwareRelease release = m_firmware.value(line);
    if (!download) {
        const QJsonValue version = release.version ? QJsonValue(*release.version) : QJsonValue();
        // The version goes out as a bare JSON value. It is wrapped in an array to be serialised,
        // then the brackets are cut off: ["1.2"] becomes "1.2" with its quotes, and [null] becomes
        // null.
        return Reply::with(
            200, QJsonDocument(QJsonArray { version }).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    }
    Reply reply = Reply::with(200, release.archive, QByteArrayLiteral("application/zip"));
    // These settings let CloudServer::answer() break off or stall the download.
    reply.announcesLength = release.announcesLength;
    reply.sentBytes = release.sentBytes;
    reply.stalls = release.stalls;
    return reply;
}

Reply PortalSimulator::userStatus(const CloudServer::Request& request) const
{
    if (!authorized(request))
        return oauthError(401, QStringLiteral("invalid_token"));
    // Checked after the token, so an unknown token gets 401 even when a new login is required.
    if (m_requiresLoginAgain)
        return portalJsonReply(403, { { QStringLiteral("status"), QStringLiteral("forbidden") } });
    const QJsonObject user { { QStringLiteral("firstname"), m_user.firstname },
        { QStringLiteral("lastname"), m_user.lastname }, { QStringLiteral("username"), m_user.username },
        { QStringLiteral("email"), m_user.email } };
    return portalJsonReply(
        200, { { QStringLiteral("status"), QStringLiteral("active") }, { QStringLiteral("user"), user } });
}

QString PortalSimulator::issueAccessToken()
{
    const QString token = randomText(QStringLiteral("access-"));
    // Entering the token in the set is what makes authorized() accept it later.
    m_accessTokens.insert(token);
    return token;
}

QString PortalSimulator::issueRefreshToken()
{
    const QString token = randomText(QStringLiteral("refresh-"));
    // The token stays valid for renewals until a rotating renewal removes it.
    m_refreshTokens.insert(token);
    return token;
}

} // namespace test::cloud
