/*
 * Builds the message up front, so that what() only hands out a pointer into bytes the exception
 * owns.
 */
#include "domain/om_solo_connection/om_solo_exception.h"

namespace domain {

OmSoloException::OmSoloException(OmSoloError error)
    : m_error(error)
    , m_message(QStringLiteral("OmSoloException(%1)").arg(toText(error)).toUtf8())
{
}

} // namespace domain
