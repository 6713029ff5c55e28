#pragma once

#include "foundation/async/clock.h"
#include "infrastructure/ombrix_solo/authorization_code_grant.h"
#include "infrastructure/ombrix_solo/cloud_file_download.h"
#include "infrastructure/ombrix_solo/cloud_http_client.h"
#include "infrastructure/ombrix_solo/cloud_settings.h"
#include "infrastructure/ombrix_solo/dto/rest_token.h"
#include "infrastructure/ombrix_solo/oauth2_caller.h"
#include "infrastructure/stored_credentials/secure_storage.h"

#include <memory>
#include <optional>

namespace infra {

// The OAuth2 client of a cloud service over Qt Network. A login is pending from getAuthorizationUri for ten
// minutes and answers one redirect; the tokens renewed at a client rebuild are stored at once, since a
// portal that rotates refresh tokens no longer accepts the old one.
class OAuth2RestCaller : public OAuth2Caller
{
public:
    OAuth2RestCaller(CloudSettings settings, std::shared_ptr<SecureStorage> storage,
        std::shared_ptr<const foundation::Clock> clock);

    QUrl getAuthorizationUri() override;
    QCoro::Task<> extractAuthCodeAndLogin(QString redirect) override;
    bool answersPendingLogin(const QUrl& redirect) const override;
    dto::OAuthTokens getAccessAndRefreshToken() const override;
    void createClientWithoutTokens() override;
    QCoro::Task<> createClientWithTokens(dto::OAuthTokens tokens) override;
    void createClientWithExchangedToken(QString accessToken) override;
    QCoro::Task<OmResponse> request(RequestType type, QString address,
        std::optional<QString> body = std::nullopt, Headers headers = {}) override;
    QCoro::Task<> downloadFromEndPoint(
        QString address, QString filePath, DownloadCallbacks callbacks) override;
    void cancelCurrentDownload() override;
    void deleteClient() override;

private:
    // The shared part: coroutines hold it, so they never reach into a caller that is gone.
    struct Shared
    {
        CloudSettings settings;
        std::shared_ptr<SecureStorage> storage;
        CloudHttpClient http;
        std::optional<dto::OAuthTokens> client;
        std::optional<AuthorizationCodeGrant> grant;
        std::shared_ptr<CloudFileDownload> download;
    };

    // The pending login, taken out once its redirect came; throws when the redirect is not its answer.
    AuthorizationCodeGrant takeGrantAnswering(const QUrl& redirect);
    static QCoro::Task<> exchangeCode(
        std::shared_ptr<Shared> shared, AuthorizationCodeGrant grant, QString code);
    static QCoro::Task<std::optional<dto::RestToken>> renewAccessToken(
        std::shared_ptr<Shared> shared, dto::OAuthTokens tokens);
    static QCoro::Task<> keepRenewed(std::shared_ptr<Shared> shared, dto::OAuthTokens renewed);
    static QCoro::Task<OmResponse> send(std::shared_ptr<Shared> shared, RequestType type, QString address,
        std::optional<QString> body, Headers headers);

    static QCoro::Task<> download(
        std::shared_ptr<Shared> shared, QString address, QString filePath, DownloadCallbacks callbacks);

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace infra
