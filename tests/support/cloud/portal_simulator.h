#pragma once

#include "support/cloud/cloud_server.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace test::cloud {

// The cloud account portal for tests, checking what a real authorization server checks. The authorize
// endpoint takes only the registered client and its exact redirect address with an S256 code challenge and
// redirects with a single-use code bound to that challenge and address, passing "state" back; the token
// endpoint exchanges a code only with the client's basic credentials and the verifier of the challenge,
// and renews tokens with the application's JSON renewal request. The user status answers 200 with the user
// (or 403 when told) to a token it issued; the account site's logout lives under "/account".
// Further resources go onto server().
class PortalSimulator
{
public:
    struct Client
    {
        QString id;
        QString secret;
        QString redirectUri;
    };
    struct User
    {
        QString firstname = QStringLiteral("Ada");
        QString lastname = QStringLiteral("Lovelace");
        QString username = QStringLiteral("ada");
        QString email = QStringLiteral("ada@example.org");
    };
    // One request to the token endpoint as the portal judged it.
    struct TokenRequest
    {
        QString grantType;
        QByteArray contentType;
        bool clientAuthenticated = false;
        bool verifierMatched = false;
        bool accepted = false;
        QByteArray body;
    };

    explicit PortalSimulator(
        Client client, const TestCertificateAuthority& authority = TestCertificateAuthority::trusted());

    CloudServer& server() { return m_server; }
    const CloudServer& server() const { return m_server; }
    QString baseAddress() const { return m_server.baseAddress(); }
    QString accountSiteAddress() const { return m_server.baseAddress() + QStringLiteral("/account"); }

    // The browser: opens the login address (the user logs in at once) and gives where the portal redirects
    // to, without following it; none when the portal refuses to redirect.
    static QCoro::Task<std::optional<QUrl>> openInBrowser(QUrl authorizationAddress);
    // The query of the last authorize request the portal accepted.
    const QUrlQuery& lastAuthorization() const { return m_lastAuthorization; }

    void setUser(User user) { m_user = std::move(user); }
    // The user status then answers 403, as for a login the portal no longer accepts.
    void setRequiresLoginAgain(bool required) { m_requiresLoginAgain = required; }
    // The user denies the next login: the redirect carries "error=access_denied".
    void denyNextLogin() { m_denyNextLogin = true; }
    // Renewals then also give a new refresh token, and the old one is no longer accepted.
    void setRotatesRefreshTokens(bool rotates) { m_rotatesRefreshTokens = rotates; }

    // The newest firmware of a line, as the portal offers it to a token it issued.
    struct FirmwareRelease
    {
        // None: the version resource answers null.
        std::optional<QString> version;
        QByteArray archive;
        bool announcesLength = true;
        // The transfer breaks off after this many bytes, or hangs there when `stalls`.
        std::optional<qsizetype> sentBytes;
        bool stalls = false;
    };
    // `line` is the portal's name of the line: "orvo" (Wi-Fi) or "apex".
    void setFirmware(const QString& line, FirmwareRelease release)
    {
        m_firmware.insert(line, std::move(release));
    }

    bool issuedAccessToken(const QString& token) const { return m_accessTokens.contains(token); }
    bool acceptsRefreshToken(const QString& token) const { return m_refreshTokens.contains(token); }
    const QList<TokenRequest>& tokenRequests() const { return m_tokenRequests; }
    int logouts() const { return m_server.requestsTo(QStringLiteral("/account/logout")).size(); }

private:
    struct IssuedCode
    {
        QString challenge;
        QString redirectUri;
    };

    CloudServer::Reply authorize(const CloudServer::Request& request);
    CloudServer::Reply token(const CloudServer::Request& request);
    CloudServer::Reply exchangeCode(const CloudServer::Request& request, TokenRequest& seen);
    CloudServer::Reply renew(const CloudServer::Request& request, TokenRequest& seen);
    CloudServer::Reply userStatus(const CloudServer::Request& request) const;
    CloudServer::Reply firmware(const CloudServer::Request& request, bool download) const;
    bool authorized(const CloudServer::Request& request) const;
    QString issueAccessToken();
    QString issueRefreshToken();

    Client m_client;
    CloudServer m_server;
    User m_user;
    bool m_requiresLoginAgain = false;
    bool m_denyNextLogin = false;
    bool m_rotatesRefreshTokens = false;
    QUrlQuery m_lastAuthorization;
    QHash<QString, IssuedCode> m_codes;
    QSet<QString> m_accessTokens;
    QSet<QString> m_refreshTokens;
    QList<TokenRequest> m_tokenRequests;
    QHash<QString, FirmwareRelease> m_firmware;
};

} // namespace test::cloud
