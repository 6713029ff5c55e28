#pragma once

#include "infrastructure/ombrix_solo/download_callbacks.h"
#include "infrastructure/rest_model/om_response.h"
#include "infrastructure/rest_model/request_type.h"
#include "infrastructure/stored_credentials/oauth_tokens.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

namespace infra {

// A cloud service's OAuth2 client: the login in the browser (authorization-code grant with PKCE), the
// client built from stored or exchanged tokens, and requests that carry its access token as a bearer token.
class OAuth2Caller
{
public:
    using Headers = QList<std::pair<QString, QString>>;

    virtual ~OAuth2Caller() = default;

    // Starts a new login (a new code verifier and state) and gives its address in the portal.
    virtual QUrl getAuthorizationUri() = 0;
    // Takes the code out of the pending login's redirect and exchanges it; afterwards the client holds the
    // account's tokens. A redirect that is not the pending login's answer, a denied login or a refused code
    // throws OAuth2Exception, and then nothing was exchanged.
    virtual QCoro::Task<> extractAuthCodeAndLogin(QString redirect) = 0;
    // Whether `redirect` answers the pending, unexpired login with its state: with a code, worth an exchange,
    // or with the portal's "error", which ends the login.
    virtual bool answersPendingLogin(const QUrl& redirect) const = 0;
    // The current client's tokens; throws without a client.
    virtual dto::OAuthTokens getAccessAndRefreshToken() const = 0;
    // A client whose requests carry no token.
    virtual void createClientWithoutTokens() = 0;
    // Renews the access token with the refresh token, stores the renewed tokens, and sets a client with
    // them; when the renewal fails the client gets `tokens` as they are.
    virtual QCoro::Task<> createClientWithTokens(dto::OAuthTokens tokens) = 0;
    // A client whose only credential is `accessToken`.
    virtual void createClientWithExchangedToken(QString accessToken) = 0;
    // One request through the current client; every status comes back, a failed transport throws, and so
    // does a request without a client. `delete` sends neither body nor headers.
    virtual QCoro::Task<OmResponse> request(
        RequestType type, QString address, std::optional<QString> body = std::nullopt, Headers headers = {})
        = 0;
    // Streams the answer of a GET through the current client into `filePath` (replaced when it exists).
    // Returns once the answer's head is there and the file is open; a missing client, a failed transport, a
    // status other than 200 or a file that cannot be created throw. What follows comes through `callbacks`;
    // a transfer that fails, also one closed before the announced length, leaves no file.
    virtual QCoro::Task<> downloadFromEndPoint(QString address, QString filePath, DownloadCallbacks callbacks)
        = 0;
    // Stops the newest download; its partial file stays and no callback runs.
    virtual void cancelCurrentDownload() = 0;
    virtual void deleteClient() = 0;
};

} // namespace infra
