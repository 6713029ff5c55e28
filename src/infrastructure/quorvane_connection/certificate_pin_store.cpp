#include "infrastructure/quorvane_connection/certificate_pin_store.h"

#include <QRegularExpression>

#include <stdexcept>

namespace infra {
namespace {

const QString pinsKey = QStringLiteral("controllerCertificatePins");

// Each entry is the host, one blank and the fingerprint; neither contains a blank.
QString hostOf(const QString& entry)
{
    return entry.section(u' ', 0, 0);
}

} // namespace

CertificatePinStore::CertificatePinStore(std::shared_ptr<domain::Preferences> preferences)
    : m_preferences(std::move(preferences))
{
}

std::optional<QString> CertificatePinStore::pinnedFingerprint(const QString& host) const
{
    for (const QString& entry : entries()) {
        if (hostOf(entry) == host)
            return entry.section(u' ', 1, 1);
    }
    return std::nullopt;
}

void CertificatePinStore::pin(const QString& host, const QString& fingerprint)
{
    // Checked in every build: a malformed pin could never match, and a blank would corrupt the entries.
    if (host.isEmpty() || host.contains(u' '))
        throw std::invalid_argument("a certificate pin needs a host without blanks");
    static const QRegularExpression sha256(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){31}")));
    if (!sha256.match(fingerprint).hasMatch())
        throw std::invalid_argument(
            "a certificate pin needs a SHA-256 fingerprint as 32 hex pairs joined by \":\"");
    forget(host);
    QStringList all = entries();
    all.append(host + u' ' + fingerprint.toUpper());
    store(std::move(all));
}

void CertificatePinStore::forget(const QString& host)
{
    QStringList all = entries();
    all.removeIf([&host](const QString& entry) { return hostOf(entry) == host; });
    store(std::move(all));
}

QStringList CertificatePinStore::entries() const
{
    return m_preferences->get<QStringList>(pinsKey).value_or(QStringList {});
}

void CertificatePinStore::store(QStringList entries)
{
    m_preferences->set(pinsKey, entries);
}

} // namespace infra
