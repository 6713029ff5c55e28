#include "domain/quorvane_system/firmware_update/firmware_update_information.h"

#include "foundation/text/text_form.h"

namespace domain {

FirmwareUpdateInformation::FirmwareUpdateInformation(
    FirmwareUpdateStateEnum state, std::optional<double> servedKilobytes)
    : m_state(state)
    , m_servedKilobytes(servedKilobytes)
{
}

QString FirmwareUpdateInformation::toString() const
{
    return foundation::TextForm(QStringLiteral("FirmwareUpdateInformation"))
        .field(QStringLiteral("state"), m_state)
        .field(QStringLiteral("servedKilobytes"), m_servedKilobytes)
        .toString();
}

} // namespace domain
