#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace domain {

// The controller at `host` presented a certificate that no confirmed pin vouches for: either none is pinned
// for the host yet (the user may confirm `presentedFingerprint`), or the pinned one differs (refused).
class UntrustedCertificateException : public std::exception
{
public:
    UntrustedCertificateException(
        QString host, QString presentedFingerprint, std::optional<QString> pinnedFingerprint);

    const QString& host() const { return m_host; }
    const QString& presentedFingerprint() const { return m_presentedFingerprint; }
    const std::optional<QString>& pinnedFingerprint() const { return m_pinnedFingerprint; }
    bool isChanged() const { return m_pinnedFingerprint.has_value(); }

    const char* what() const noexcept override { return m_message.constData(); }

private:
    QString m_host;
    QString m_presentedFingerprint;
    std::optional<QString> m_pinnedFingerprint;
    QByteArray m_message;
};

} // namespace domain
