#pragma once

#include <QString>

namespace app {

// What the download dialog shows of one firmware line: the version on this computer, the newest one the
// portal offers, and whether the offered one is worth a download.
class FirmwareAvailability
{
public:
    FirmwareAvailability(QString localVersion, QString remoteVersion, bool isNewer);

    // "_" for both versions and nothing newer: no versions read yet.
    static FirmwareAvailability placeholder();

    const QString& localVersion() const { return m_localVersion; }
    const QString& remoteVersion() const { return m_remoteVersion; }
    bool isNewer() const { return m_isNewer; }

    QString toString() const;

    friend bool operator==(const FirmwareAvailability&, const FirmwareAvailability&) = default;

private:
    QString m_localVersion;
    QString m_remoteVersion;
    bool m_isNewer;
};

} // namespace app
