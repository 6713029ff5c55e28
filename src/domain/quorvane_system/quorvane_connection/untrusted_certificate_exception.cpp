/*
 * Records which certificate a host presented and words the message by whether a pin exists.
 */
#include "domain/quorvane_system/quorvane_connection/untrusted_certificate_exception.h"

namespace domain {

// The message reads the members, not the parameters, which are already moved from; the members
// must therefore stay declared before it.
UntrustedCertificateException::UntrustedCertificateException(
    QString host, QString presentedFingerprint, std::optional<QString> pinnedFingerprint)
    : m_host(std::move(host))
    , m_presentedFingerprint(std::move(presentedFingerprint))
    , m_pinnedFingerprint(std::move(pinnedFingerprint))
    , m_message((m_pinnedFingerprint ? QStringLiteral("the certificate of %1 differs from the pinned one")
                                     : QStringLiteral("the certificate of %1 is not confirmed yet"))
                    .arg(m_host)
                    .toUtf8())
{
}

} // namespace domain
