#include "application/quorvane_system/firmware_update/firmware_availability.h"

#include "foundation/text/text_form.h"

namespace app {

FirmwareAvailability::FirmwareAvailability(QString localVersion, QString remoteVersion, bool isNewer)
    : m_localVersion(std::move(localVersion))
    , m_remoteVersion(std::move(remoteVersion))
    , m_isNewer(isNewer)
{
}

FirmwareAvailability FirmwareAvailability::placeholder()
{
    return FirmwareAvailability(QStringLiteral("_"), QStringLiteral("_"), false);
}

QString FirmwareAvailability::toString() const
{
    return foundation::TextForm(QStringLiteral("FirmwareAvailability"))
        .field(QStringLiteral("localVersion"), m_localVersion)
        .field(QStringLiteral("remoteVersion"), m_remoteVersion)
        .field(QStringLiteral("isNewer"), m_isNewer)
        .toString();
}

} // namespace app
