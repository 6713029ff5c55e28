#include "infrastructure/quorvane_connection/pinned_ssl_configuration.h"

#include "infrastructure/quorvane_connection/certificate_fingerprint.h"

namespace infra {

QSslConfiguration pinnedOnlySslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({});
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

bool matchesPin(const CertificatePinStore& pins, const QString& host, const QSslCertificate& certificate)
{
    const std::optional<QString> pinned = pins.pinnedFingerprint(host);
    return pinned && !certificate.isNull() && *pinned == certificateFingerprint(certificate);
}

} // namespace infra
