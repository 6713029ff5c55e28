#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"

#include <QString>

namespace domain {

// A firmware package on this computer: its version, its size in kilobytes and the path of the update
// description file that the controller fetches.
class Firmware
{
public:
    Firmware(FirmwareVersion version, qint64 size, QString jsonFileUri);

    // The invalid version, size 0 and the empty path: no firmware is there.
    static Firmware absent();

    const FirmwareVersion& version() const { return m_version; }
    qint64 size() const { return m_size; }
    const QString& jsonFileUri() const { return m_jsonFileUri; }

    // version " size=" size " jsonFileUri:" path.
    QString toString() const;

    friend bool operator==(const Firmware&, const Firmware&) = default;

private:
    FirmwareVersion m_version;
    qint64 m_size;
    QString m_jsonFileUri;
};

} // namespace domain
