#pragma once

#include "domain/quorvane_system/firmware_update/firmware_edition.h"
#include "infrastructure/om_solo_connection/om_solo_user_details.h"
#include "infrastructure/ombrix_solo/download_callbacks.h"
#include "infrastructure/ombrix_solo/dto/rest_firmware_version.h"
#include "infrastructure/stored_credentials/oauth_tokens.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The cloud account portal: its login through the OAuth2 client, the user status, the logout and the
// firmware of both lines.
class OmbrixSoloApi
{
public:
    virtual ~OmbrixSoloApi() = default;

    virtual QUrl getAuthorizationUri() = 0;
    virtual QCoro::Task<> extractAuthCodeAndLogin(QString redirect) = 0;
    virtual bool answersPendingLogin(const QUrl& redirect) const = 0;
    virtual dto::OAuthTokens getAccessAndRefreshToken() const = 0;
    virtual void createClientWithoutTokens() = 0;
    virtual QCoro::Task<> createClientWithTokens(dto::OAuthTokens tokens) = 0;
    // The account of the current client; none when the portal gives none or cannot be reached (logged).
    virtual QCoro::Task<std::optional<dto::OmSoloUserDetails>> getUserStatus() = 0;
    // Whether the portal accepts the client; a 403 throws OmSoloException(reLoginNecessary).
    virtual QCoro::Task<bool> pingOmSoloPortal() = 0;
    // Logs out at the account site and forgets the client, also when the request fails (which then throws).
    virtual QCoro::Task<> logout() = 0;
    // The line's newest firmware version; without a version when the portal answers other than 200. A
    // failed request or an answer that is not a JSON text or null throws.
    virtual QCoro::Task<dto::RestFirmwareVersion> getWifiFirmwareVersion(domain::FirmwareEdition edition) = 0;
    // Streams the line's newest firmware archive into `archivePath` (OAuth2Caller::downloadFromEndPoint);
    // an edition without a portal address throws.
    virtual QCoro::Task<> downloadFirmware(
        domain::FirmwareEdition edition, QString archivePath, DownloadCallbacks callbacks)
        = 0;
    virtual void cancelCurrentDownload() = 0;
};

} // namespace infra
