#include "domain/quorvane_system/firmware_update/firmware_error_exception.h"

namespace domain {

FirmwareErrorException::FirmwareErrorException(FirmwareError error)
    : m_error(error)
    , m_message(QStringLiteral("FirmwareErrorException(%1)").arg(toText(error)).toUtf8())
{
}

} // namespace domain
