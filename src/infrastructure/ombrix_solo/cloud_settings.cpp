/*
 * Fills the cloud settings from preprocessor definitions that the build must supply as string
 * literals; an undefined one stops compilation. Only the application's URL scheme is fixed here.
 */
#include "infrastructure/ombrix_solo/cloud_settings.h"

namespace infra {

CloudSettings CloudSettings::fromBuild()
{
    return CloudSettings {
        .portalBaseAddress = QStringLiteral(QUORVANE_CLOUD_PORTAL_ADDRESS),
        .accountSiteBaseAddress = QStringLiteral(QUORVANE_CLOUD_ACCOUNT_SITE_ADDRESS),
        .clientId = QStringLiteral(QUORVANE_CLOUD_CLIENT_ID),
        .clientSecret = QStringLiteral(QUORVANE_CLOUD_CLIENT_SECRET),
        .appScheme = QStringLiteral("quorvane"),
        .monitoringCloudHost = QStringLiteral(QUORVANE_MONITORING_CLOUD_HOST),
    };
}

} // namespace infra
