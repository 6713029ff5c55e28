#pragma once

#include <QString>

#include <stdexcept>

namespace infra {

// A controller presented a certificate that no pin vouches for. `pinned` tells a changed certificate
// (refused) from a first connection (the user may confirm `fingerprint` and pin it).
class UntrustedCertificateError : public std::runtime_error
{
public:
    UntrustedCertificateError(QString host, QString fingerprint, bool pinned)
        : std::runtime_error(pinned ? "the controller's certificate differs from the pinned one"
                                    : "the controller's certificate is not pinned yet")
        , m_host(std::move(host))
        , m_fingerprint(std::move(fingerprint))
        , m_pinned(pinned)
    {
    }

    const QString& host() const { return m_host; }
    const QString& fingerprint() const { return m_fingerprint; }
    bool pinned() const { return m_pinned; }

private:
    QString m_host;
    QString m_fingerprint;
    bool m_pinned;
};

} // namespace infra
