#include "domain/quorvane_system/firmware_update/firmware_update_information.h"

namespace domain {

FirmwareUpdateInformation::FirmwareUpdateInformation(
    FirmwareUpdateStateEnum state, std::optional<double> servedKilobytes)
    : m_state(state)
    , m_servedKilobytes(servedKilobytes)
{
}

QString FirmwareUpdateInformation::toString() const
{
    return QStringLiteral("FirmwareUpdateInformation(state: %1, servedKilobytes: %2)")
        .arg(toText(m_state),
            m_servedKilobytes ? QString::number(*m_servedKilobytes) : QStringLiteral("null"));
}

} // namespace domain
