/*
 * Carries one browser login from its address to the token request, using the authorization-code
 * grant with PKCE. The constructor draws two independent random values that stay fixed for the
 * object's life: the state, which ties a redirect to this login, and the verifier, which the
 * address shows only as a hash. A redirect is judged first, its code is then read with codeOf, and
 * the token request finally sends the verifier itself, so the same object must serve all these
 * steps. Expiry is a separate question that judge does not ask.
 */
#include "infrastructure/ombrix_solo/authorization_code_grant.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <array>

namespace infra {
namespace {

using namespace std::chrono_literals;

constexpr auto pendingLoginLifetime = 10min;
constexpr QByteArray::Base64Options base64Url
    = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// 256 random bits as unpadded Base64url: 43 characters, as RFC 7636 asks of a verifier.
QString randomToken()
{
    std::array<quint32, 8> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    return QString::fromLatin1(bytes.toBase64(base64Url));
}

// The S256 challenge: the hash is taken over the verifier's characters, not over the 32 bytes
// behind them. The 32-byte digest again gives 43 characters.
QString challengeOf(const QString& verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(base64Url));
}

// Escapes all but letters, digits and "-._~", so "a b+c" becomes "a%20b%2Bc"; a bare "+" would be
// read as a space in a form body.
QByteArray formEncoded(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

} // namespace

AuthorizationCodeGrant::AuthorizationCodeGrant(CloudSettings settings, QDateTime startedAt)
    : m_settings(std::move(settings))
    , m_startedAt(std::move(startedAt))
    , m_codeVerifier(randomToken())
    , m_state(randomToken())
{
}

QUrl AuthorizationCodeGrant::authorizationUrl() const
{
    QUrl url(m_settings.authorizeEndpoint());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("forcelogin"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), m_settings.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), m_settings.redirectAddress());
    query.addQueryItem(QStringLiteral("code_challenge"), challengeOf(m_codeVerifier));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("state"), m_state);
    url.setQuery(query);
    return url;
}

bool AuthorizationCodeGrant::expiredAt(const QDateTime& now) const
{
    // The limit itself counts as expired: a login begun at 12:00:00 is over at 12:10:00 exactly.
    return now >= m_startedAt.addDuration(pendingLoginLifetime);
}

AuthorizationCodeGrant::Answer AuthorizationCodeGrant::judge(const QUrl& redirect) const
{
    const bool ours = redirect.isValid()
        && redirect.scheme().compare(m_settings.appScheme, Qt::CaseInsensitive) == 0
        && redirect.host() == QStringLiteral("app") && redirect.path() == QStringLiteral("/authorized");
    const QUrlQuery query(redirect);
    if (!ours || query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != m_state)
        return Answer::foreign;
    // Tested before the code, so a redirect with both an error and a code is denied.
    if (query.hasQueryItem(QStringLiteral("error")))
        return Answer::denied;
    return codeOf(redirect).isEmpty() ? Answer::foreign : Answer::code;
}

QString AuthorizationCodeGrant::codeOf(const QUrl& redirect)
{
    return QUrlQuery(redirect).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
}

QByteArray AuthorizationCodeGrant::tokenRequestBody(const QString& code) const
{
    // The redirect address must equal the one in the authorization address, which is why both come
    // from the same settings.
    return QByteArrayLiteral("grant_type=authorization_code&code=") + formEncoded(code)
        + QByteArrayLiteral("&redirect_uri=") + formEncoded(m_settings.redirectAddress())
        + QByteArrayLiteral("&code_verifier=") + formEncoded(m_codeVerifier);
}

QByteArray AuthorizationCodeGrant::basicAuthorization() const
{
    // Each half is encoded before joining, so a ":" inside the id becomes "%3A" and the only bare
    // colon is the separator. The Base64 here is the standard padded form, unlike the tokens
    // above.
    const QByteArray credentials
        = formEncoded(m_settings.clientId) + ':' + formEncoded(m_settings.clientSecret);
    return QByteArrayLiteral("Basic ") + credentials.toBase64();
}

} // namespace infra
