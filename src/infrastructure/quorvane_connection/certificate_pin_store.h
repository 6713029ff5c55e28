#pragma once

#include "domain/platform/preferences.h"
#include "domain/quorvane_system/quorvane_connection/certificate_pins.h"

#include <QString>

#include <memory>
#include <optional>

namespace infra {

// The certificate fingerprints the user confirmed, one per controller host, kept in the preferences.
// A controller's self-signed certificate is trusted only when its fingerprint equals the pinned one.
class CertificatePinStore : public domain::CertificatePins
{
public:
    explicit CertificatePinStore(std::shared_ptr<domain::Preferences> preferences);

    std::optional<QString> pinnedFingerprint(const QString& host) const override;
    // Pins `fingerprint` for `host` after the user confirmed it; replaces an earlier pin of that host.
    void pin(const QString& host, const QString& fingerprint) override;
    void forget(const QString& host) override;

private:
    QStringList entries() const;
    void store(QStringList entries);

    std::shared_ptr<domain::Preferences> m_preferences;
};

} // namespace infra
