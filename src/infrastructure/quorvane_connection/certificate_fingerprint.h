#pragma once

#include <QSslCertificate>
#include <QString>

namespace infra {

// The SHA-256 digest of a certificate's DER form, as upper-case hex pairs joined by ":" (the form users
// compare with what the controller shows).
QString certificateFingerprint(const QSslCertificate& certificate);

} // namespace infra
