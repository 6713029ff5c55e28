#include "domain/quorvane_system/firmware_update/firmware.h"

namespace domain {

Firmware::Firmware(FirmwareVersion version, qint64 size, QString jsonFileUri)
    : m_version(std::move(version))
    , m_size(size)
    , m_jsonFileUri(std::move(jsonFileUri))
{
}

Firmware Firmware::absent()
{
    return Firmware(FirmwareVersion::invalid(), 0, QString());
}

QString Firmware::toString() const
{
    return QStringLiteral("%1 size=%2 jsonFileUri:%3")
        .arg(m_version.toString())
        .arg(m_size)
        .arg(m_jsonFileUri);
}

} // namespace domain
