#pragma once

#include "domain/platform/preferences.h"

#include <QString>

#include <memory>
#include <optional>

namespace infra {

// The certificate fingerprints the user confirmed, one per controller host, kept in the preferences.
// A controller's self-signed certificate is trusted only when its fingerprint equals the pinned one.
class CertificatePinStore
{
public:
    explicit CertificatePinStore(std::shared_ptr<domain::Preferences> preferences);

    std::optional<QString> pinnedFingerprint(const QString& host) const;
    // Pins `fingerprint` for `host` after the user confirmed it; replaces an earlier pin of that host.
    void pin(const QString& host, const QString& fingerprint);
    void forget(const QString& host);

private:
    QStringList entries() const;
    void store(QStringList entries);

    std::shared_ptr<domain::Preferences> m_preferences;
};

} // namespace infra
