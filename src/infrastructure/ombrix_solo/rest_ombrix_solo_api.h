#pragma once

#include "infrastructure/ombrix_solo/cloud_settings.h"
#include "infrastructure/ombrix_solo/oauth2_caller.h"
#include "infrastructure/ombrix_solo/ombrix_solo_api.h"

#include <memory>

namespace infra {

// The portal's resources over the shared OAuth2 client.
class RestOmbrixSoloApi : public OmbrixSoloApi
{
public:
    RestOmbrixSoloApi(std::shared_ptr<OAuth2Caller> caller, CloudSettings settings);

    QUrl getAuthorizationUri() override;
    QCoro::Task<> extractAuthCodeAndLogin(QString redirect) override;
    bool answersPendingLogin(const QUrl& redirect) const override;
    dto::OAuthTokens getAccessAndRefreshToken() const override;
    void createClientWithoutTokens() override;
    QCoro::Task<> createClientWithTokens(dto::OAuthTokens tokens) override;
    QCoro::Task<std::optional<dto::OmSoloUserDetails>> getUserStatus() override;
    QCoro::Task<bool> pingOmSoloPortal() override;
    QCoro::Task<> logout() override;
    QCoro::Task<dto::RestFirmwareVersion> getWifiFirmwareVersion(domain::FirmwareEdition edition) override;
    QCoro::Task<> downloadFirmware(
        domain::FirmwareEdition edition, QString archivePath, DownloadCallbacks callbacks) override;
    void cancelCurrentDownload() override;

private:
    static QCoro::Task<std::optional<dto::OmSoloUserDetails>> readUserStatus(
        std::shared_ptr<OAuth2Caller> caller, QString address);
    static QCoro::Task<bool> ping(std::shared_ptr<OAuth2Caller> caller, QString address);
    static QCoro::Task<> logoutAt(std::shared_ptr<OAuth2Caller> caller, QString address);

    static QCoro::Task<dto::RestFirmwareVersion> readFirmwareVersion(
        std::shared_ptr<OAuth2Caller> caller, QString address);

    QString userStatusAddress() const;
    // The line's version resource under the portal; throws for an edition without one.
    QString firmwareVersionAddress(domain::FirmwareEdition edition) const;

    std::shared_ptr<OAuth2Caller> m_caller;
    CloudSettings m_settings;
};

} // namespace infra
