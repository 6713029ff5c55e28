#pragma once

#include <QString>

namespace infra {

// Where the cloud account portal, its account site and the monitoring cloud are, and the application's
// OAuth2 client there. Filled at build time; never shown to the user and never logged.
struct CloudSettings
{
    // HTTPS origins without a trailing "/".
    QString portalBaseAddress;
    QString accountSiteBaseAddress;
    QString clientId;
    QString clientSecret;
    // The application's own URL scheme; the login's redirect comes back on it.
    QString appScheme;
    // Also what marks the monitoring cloud in the controller's cloud record; may carry a port.
    QString monitoringCloudHost;

    QString authorizeEndpoint() const { return portalBaseAddress + QStringLiteral("/oauth/v2/authorize"); }
    QString tokenEndpoint() const { return portalBaseAddress + QStringLiteral("/oauth/v2/token"); }
    QString redirectAddress() const { return appScheme + QStringLiteral("://app/authorized"); }
    QString monitoringCloudBaseAddress() const { return QStringLiteral("https://") + monitoringCloudHost; }

    // The values this build was configured with.
    static CloudSettings fromBuild();
};

} // namespace infra
