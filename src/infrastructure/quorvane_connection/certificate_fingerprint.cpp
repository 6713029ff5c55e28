#include "infrastructure/quorvane_connection/certificate_fingerprint.h"

namespace infra {

QString certificateFingerprint(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

} // namespace infra
