#pragma once

#include <QString>

#include <optional>

#include <stdexcept>

namespace infra {

// A controller presented a certificate that no pin vouches for. A pinned fingerprint tells a changed
// certificate (refused) from a first connection (the user may confirm `fingerprint` and pin it).
class UntrustedCertificateError : public std::runtime_error
{
public:
    UntrustedCertificateError(QString host, QString fingerprint, std::optional<QString> pinnedFingerprint)
        : std::runtime_error(pinnedFingerprint ? "the controller's certificate differs from the pinned one"
                                               : "the controller's certificate is not pinned yet")
        , m_host(std::move(host))
        , m_fingerprint(std::move(fingerprint))
        , m_pinnedFingerprint(std::move(pinnedFingerprint))
    {
    }

    const QString& host() const { return m_host; }
    const QString& fingerprint() const { return m_fingerprint; }
    const std::optional<QString>& pinnedFingerprint() const { return m_pinnedFingerprint; }
    bool pinned() const { return m_pinnedFingerprint.has_value(); }

private:
    QString m_host;
    QString m_fingerprint;
    std::optional<QString> m_pinnedFingerprint;
};

} // namespace infra
