#pragma once

#include "infrastructure/quorvane_connection/certificate_pin_store.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace infra {

// TLS settings under which no certificate chains to a trusted authority, so every handshake with a
// controller reaches the pin check.
QSslConfiguration pinnedOnlySslConfiguration();

// Whether `certificate` is the one pinned for `host`.
bool matchesPin(const CertificatePinStore& pins, const QString& host, const QSslCertificate& certificate);

} // namespace infra
