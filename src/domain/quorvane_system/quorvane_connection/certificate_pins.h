#pragma once

#include <QString>

#include <optional>

namespace domain {

// The certificate fingerprints the user confirmed, one per controller host.
class CertificatePins
{
public:
    virtual ~CertificatePins() = default;

    virtual std::optional<QString> pinnedFingerprint(const QString& host) const = 0;
    // Replaces an earlier pin of that host.
    virtual void pin(const QString& host, const QString& fingerprint) = 0;
    virtual void forget(const QString& host) = 0;
};

} // namespace domain
