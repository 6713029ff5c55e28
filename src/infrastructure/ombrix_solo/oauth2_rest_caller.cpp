/*
 * Logs in at the portal by OAuth2, keeps the tokens it gets as the current client, and sends
 * requests and downloads with them. getAuthorizationUri opens a pending grant,
 * extractAuthCodeAndLogin uses it up and trades its code for tokens, and createClientWithTokens
 * builds a client from tokens kept earlier. A client has to exist before request or
 * downloadFromEndPoint is called, otherwise their tasks fail. The network work runs in static
 * coroutines that hold the shared state by pointer, so the state outlives the caller object for as
 * long as a task runs.
 */
#include "infrastructure/ombrix_solo/oauth2_rest_caller.h"

#include "foundation/async/time_source.h"
#include "infrastructure/ombrix_solo/dto/access_token_response.h"
#include "infrastructure/ombrix_solo/oauth2_exception.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "infrastructure/rest_api/rest_caller/reply_watcher.h"
#include "misc/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

namespace infra {
namespace {

using foundation::LogLevel;

const QString oauthCommunicationSection = QStringLiteral("communication");

[[noreturn]] void throwNotInitialized()
{
    throw OAuth2Exception("OAuth2Client is not initialized.");
}

// Exceptions of the decoding pass through; tokensOfExchange and renewAccessToken both catch them
// and treat the answer as unusable.
template <typename Record> Record recordOf(const QString& body)
{
    return dto::fromJson<Record>(dto::decodeJson(body.toStdString()));
}

// The portal's answer to a code exchange as the client's tokens; throws when the code was not accepted.
dto::OAuthTokens tokensOfExchange(const OmResponse& response)
{
    // Stays empty for a status other than 200 and for a body that does not decode, so these cases
    // meet the missing token and the wrong token type in the one check below.
    std::optional<dto::AccessTokenResponse> answer;
    try {
        if (response.statusCode == 200)
            answer = recordOf<dto::AccessTokenResponse>(response.body);
    } catch (const std::exception&) {
        answer.reset();
    }
    // The token type is compared without regard to case: "Bearer" and "bearer" pass, "mac" is
    // refused even with a token beside it.
    if (!answer || answer->access_token.isEmpty()
        || answer->token_type.compare(QStringLiteral("bearer"), Qt::CaseInsensitive) != 0) {
        foundation::log(
            QStringLiteral("OAuth2 authentication error."), LogLevel::info, oauthCommunicationSection);
        throw OAuth2Exception("the portal did not accept the authorization code");
    }
    return dto::OAuthTokens { answer->access_token, answer->refresh_token };
}

QString renewalBody(const CloudSettings& settings, const dto::OAuthTokens& tokens)
{
    const dto::Json body { { "client_id", settings.clientId.toStdString() },
        { "client_secret", settings.clientSecret.toStdString() }, { "grant_type", "refresh_token" },
        { "redirect_uri", settings.redirectAddress().toStdString() },
        { "refresh_token", tokens.refreshToken.value_or(QString()).toStdString() } };
    return QString::fromStdString(body.dump());
}

// HTTP header names are case-insensitive, so a caller's "authorization" counts as "Authorization"
// and keeps wireHeaders from adding a second one.
bool names(const OAuth2Caller::Headers& headers, const QString& name)
{
    return std::any_of(headers.begin(), headers.end(),
        [&name](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// What goes on the wire: the caller's headers, and the client's access token unless the caller sent its own
// authorization.
CloudHttpClient::Headers wireHeaders(const OAuth2Caller::Headers& headers, const dto::OAuthTokens& client)
{
    CloudHttpClient::Headers wire;
    for (const auto& [name, value] : headers)
        wire.append({ name.toUtf8(), value.toUtf8() });
    const QString authorization = QStringLiteral("Authorization");
    // An empty access token marks a client without tokens; its requests go out without the header
    // instead of with a bare "Bearer ".
    if (!client.accessToken.isEmpty() && !names(headers, authorization))
        wire.append({ authorization.toUtf8(), QByteArrayLiteral("Bearer ") + client.accessToken.toUtf8() });
    return wire;
}

using namespace std::chrono_literals;

// How long the answer's head of a download may take.
constexpr auto downloadHeadBound = 60s;

[[noreturn]] void failDownload(const QString& reason)
{
    foundation::log(QStringLiteral("OAuth2Client file download error: ") + reason, LogLevel::info,
        oauthCommunicationSection);
    throw OAuth2Exception(reason.toStdString());
}

// The archive file, new and empty, with its folders.
std::unique_ptr<QFile> newDownloadFile(const QString& path)
{
    // NewOnly refuses a file that exists, so a leftover of an earlier download has to go first. If
    // it cannot be removed, the open below fails and the download ends with an exception.
    QFile::remove(path);
    auto file = std::make_unique<QFile>(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())
        || !file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        failDownload(QStringLiteral("OAuth2Client unable to create file for download"));
    return file;
}

// The last reference may be dropped while the download is still inside one of its own calls.
// deleteLater puts the deletion off to the event loop, where a plain delete would pull the object
// away under that call.
std::shared_ptr<CloudFileDownload> heldDownload(CloudFileDownload* download)
{
    return { download, [](CloudFileDownload* done) { done->deleteLater(); } };
}

} // namespace

OAuth2RestCaller::OAuth2RestCaller(CloudSettings settings, std::shared_ptr<SecureStorage> storage,
    std::shared_ptr<const foundation::Clock> clock)
    : m_shared(std::make_shared<Shared>(Shared { std::move(settings), std::move(storage), {}, {}, {}, {} }))
    , m_clock(std::move(clock))
{
}

// Replaces a grant that is still pending, so only the newest login can be answered. The time
// handed over is what expiredAt is later measured against.
QUrl OAuth2RestCaller::getAuthorizationUri()
{
    m_shared->grant.emplace(m_shared->settings, m_clock->now());
    return m_shared->grant->authorizationUrl();
}

QCoro::Task<> OAuth2RestCaller::extractAuthCodeAndLogin(QString redirect)
{
    // Everything up to the exchange runs before the first suspension; a refusal comes out of the task.
    const QUrl link(redirect, QUrl::StrictMode);
    // Takes the grant out before anything is sent, so the same redirect arriving twice finds no
    // pending login the second time. The member m_clock is used only up to here; the exchange
    // works on the shared state alone.
    AuthorizationCodeGrant grant = takeGrantAnswering(link);
    auto exchanging = exchangeCode(m_shared, std::move(grant), AuthorizationCodeGrant::codeOf(link));
    co_await std::move(exchanging);
}

// Only looks and changes nothing: an expired grant stays where it is until takeGrantAnswering
// drops it. A redirect that denies the login counts as an answer too, since only a foreign one is
// turned away.
bool OAuth2RestCaller::answersPendingLogin(const QUrl& redirect) const
{
    const auto& pending = m_shared->grant;
    return pending && !pending->expiredAt(m_clock->now())
        && pending->judge(redirect) != AuthorizationCodeGrant::Answer::foreign;
}

AuthorizationCodeGrant OAuth2RestCaller::takeGrantAnswering(const QUrl& redirect)
{
    auto& pending = m_shared->grant;
    // An expired grant is dropped first, so a late redirect fails as "no login is pending"
    // whatever it contains.
    if (pending && pending->expiredAt(m_clock->now()))
        pending.reset();
    if (!pending)
        throw OAuth2Exception("no login is pending");
    // A foreign link throws with the grant still in place, so a stray link does not end the login
    // the user is busy with. Both other answers use the grant up.
    const AuthorizationCodeGrant::Answer answer = pending->judge(redirect);
    if (answer == AuthorizationCodeGrant::Answer::foreign)
        throw OAuth2Exception("the link is not the answer to the pending login");
    AuthorizationCodeGrant grant = std::move(*pending);
    // Moving the value out leaves the optional engaged with a moved-from grant, so it has to be
    // emptied as well.
    pending.reset();
    if (answer == AuthorizationCodeGrant::Answer::denied) {
        foundation::log(
            QStringLiteral("OAuth2 authentication error."), LogLevel::info, oauthCommunicationSection);
        throw OAuth2Exception("the portal denied the login");
    }
    return grant;
}

QCoro::Task<> OAuth2RestCaller::exchangeCode(
    std::shared_ptr<Shared> shared, AuthorizationCodeGrant grant, QString code)
{
    const CloudHttpClient::Headers headers {
        { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded") },
        { QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json") },
        { QByteArrayLiteral("Authorization"), grant.basicAuthorization() },
    };
    auto sending = shared->http.send(QByteArrayLiteral("POST"), QUrl(shared->settings.tokenEndpoint()),
        grant.tokenRequestBody(code), headers);
    const OmResponse response = co_await std::move(sending);
    // Assigned only when tokensOfExchange returns; a refused code throws before this and leaves an
    // earlier client as it was.
    shared->client = tokensOfExchange(response);
    foundation::log(
        QStringLiteral("OAuth2 authentication complete."), LogLevel::info, oauthCommunicationSection);
}

dto::OAuthTokens OAuth2RestCaller::getAccessAndRefreshToken() const
{
    if (!m_shared->client)
        throwNotInitialized();
    return *m_shared->client;
}

// A client with empty tokens differs from no client: requests are sent, just without
// authorization, while after deleteClient they throw.
void OAuth2RestCaller::createClientWithoutTokens()
{
    m_shared->client = dto::OAuthTokens {};
}

QCoro::Task<> OAuth2RestCaller::createClientWithTokens(dto::OAuthTokens tokens)
{
    // Held locally because the caller object may be gone once the renewal resumes this coroutine;
    // members are not touched after that point.
    const auto shared = m_shared;
    // send refuses to work without a client, so the renewal needs one. With empty tokens it also
    // goes out without the old access token in its headers.
    createClientWithoutTokens();
    auto renewing = renewAccessToken(shared, tokens);
    const std::optional<dto::RestToken> renewal = co_await std::move(renewing);
    // Without a renewal the given tokens become the client unchanged, so a start while offline
    // still ends with a client.
    if (!renewal) {
        shared->client = tokens;
        co_return;
    }
    // A renewal may come without a refresh token, and then the old one stays in use: tokens A and
    // R renewed to B alone give B and R.
    const dto::OAuthTokens renewed { renewal->access_token,
        renewal->refresh_token ? renewal->refresh_token : tokens.refreshToken };
    shared->client = renewed;
    auto keeping = keepRenewed(shared, renewed);
    co_await std::move(keeping);
}

// Gives no value instead of throwing, whether the request failed or its answer could not be
// decoded; createClientWithTokens then falls back to the tokens it was given.
QCoro::Task<std::optional<dto::RestToken>> OAuth2RestCaller::renewAccessToken(
    std::shared_ptr<Shared> shared, dto::OAuthTokens tokens)
{
    const Headers headers { { QStringLiteral("Content-Type"),
        QStringLiteral("application/x-www-form-urlencoded") } };
    std::optional<dto::RestToken> renewal;
    try {
        auto sending = send(shared, RequestType::post, shared->settings.tokenEndpoint(),
            renewalBody(shared->settings, tokens), headers);
        const OmResponse response = co_await std::move(sending);
        renewal = recordOf<dto::RestToken>(response.body);
    } catch (const std::exception&) {
        foundation::log(
            QStringLiteral(
                "OAuth2Client cloud not refresh client credentials. User is offline or has to login again."),
            LogLevel::verbose, oauthCommunicationSection);
    }
    co_return renewal;
}

// A store that fails is logged and goes no further, because the renewed tokens are already the
// client in memory and the session can go on with them.
QCoro::Task<> OAuth2RestCaller::keepRenewed(std::shared_ptr<Shared> shared, dto::OAuthTokens renewed)
{
    try {
        auto storing = shared->storage->storeOAuthTokens(renewed);
        co_await std::move(storing);
    } catch (const std::exception&) {
        foundation::log(QStringLiteral("OAuth2Client could not store the renewed credentials."),
            LogLevel::exception, oauthCommunicationSection);
    }
}

// Without a refresh token, and nothing is written to the store.
void OAuth2RestCaller::createClientWithExchangedToken(QString accessToken)
{
    m_shared->client = dto::OAuthTokens { std::move(accessToken), std::nullopt };
}

QCoro::Task<OmResponse> OAuth2RestCaller::request(
    RequestType type, QString address, std::optional<QString> body, Headers headers)
{
    return send(m_shared, type, std::move(address), std::move(body), std::move(headers));
}

QCoro::Task<OmResponse> OAuth2RestCaller::send(std::shared_ptr<Shared> shared, RequestType type,
    QString address, std::optional<QString> body, Headers headers)
{
    if (!shared->client)
        throwNotInitialized();
    // Taken before the suspension: a client replaced or deleted while the request is under way
    // does not change what was sent.
    const dto::OAuthTokens client = *shared->client;
    // A delete goes out without the caller's headers and body, a get loses only its body. For the
    // other types a missing body is sent as an empty one.
    const bool bare = type == RequestType::delete_;
    const QByteArray sent
        = bare || type == RequestType::get ? QByteArray() : body.value_or(QString()).toUtf8();
    auto sending = shared->http.send(
        httpMethod(type), QUrl(address), sent, wireHeaders(bare ? Headers {} : headers, client));
    const OmResponse response = co_await std::move(sending);
    // The address is filled in last, so a percent escape in it, such as %20, is not taken for a
    // place marker.
    foundation::log(QStringLiteral("OAuth2Client Response: %1 - %2").arg(response.statusCode).arg(address),
        LogLevel::verbose, oauthCommunicationSection);
    co_return response;
}

QCoro::Task<> OAuth2RestCaller::downloadFromEndPoint(
    QString address, QString filePath, DownloadCallbacks callbacks)
{
    return download(m_shared, std::move(address), std::move(filePath), std::move(callbacks));
}

QCoro::Task<> OAuth2RestCaller::download(
    std::shared_ptr<Shared> shared, QString address, QString filePath, DownloadCallbacks callbacks)
{
    if (!shared->client)
        failDownload(QStringLiteral("OAuth2Client is not initialized."));
    const auto reply = shared->http.openGet(QUrl(address), wireHeaders({}, *shared->client));
    const auto watcher = std::make_shared<ReplyWatcher>(reply.get());
    auto waiting
        = watcher->waitFor(ReplyWatcher::Phase::headers, foundation::TimeSource::scaled(downloadHeadBound));
    const bool answered = co_await std::move(waiting);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Two failures meet here: no headers within the bound, and a reply that ended without any HTTP
    // status, as when the connection fails. Only the second has an error text of its own to
    // report.
    if (!answered || !status.isValid()) {
        reply->abort();
        failDownload(
            answered ? reply->errorString() : QStringLiteral("the cloud service did not answer in time"));
    }
    if (status.toInt() != 200) {
        reply->abort();
        foundation::log(
            QStringLiteral("OAuth2Client file download error: ") + QString::number(status.toInt()),
            LogLevel::info, oauthCommunicationSection);
        throw OAuth2Exception("the download was not answered with 200");
    }
    // A missing length stays apart from a length of 0: without the header no size is announced.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const std::optional<qint64> announced
        = length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt;
    // The file is made only after a 200, so a refused or unanswered request leaves an older
    // archive at this path untouched.
    auto download = heldDownload(
        new CloudFileDownload(reply, newDownloadFile(filePath), announced, std::move(callbacks)));
    if (shared->download)
        shared->download->cancel();
    // Set before begin, so cancelCurrentDownload already finds the new download when begin runs.
    // The task does not await the transfer; what follows is reported through the callbacks.
    shared->download = download;
    download->begin();
}

// Does nothing before the first download. The reference is kept after the cancel, until the next
// download takes its place.
void OAuth2RestCaller::cancelCurrentDownload()
{
    if (m_shared->download)
        m_shared->download->cancel();
}

void OAuth2RestCaller::deleteClient()
{
    m_shared->client.reset();
}

} // namespace infra
