#include "domain/quorvane_system/communication/communication_error.h"

namespace domain {
namespace {

QString valueName(CommunicationError error)
{
    switch (error) {
    case CommunicationError::none:
        return QStringLiteral("none");
    case CommunicationError::requestError:
        return QStringLiteral("requestError");
    case CommunicationError::badRequest:
        return QStringLiteral("badRequest");
    case CommunicationError::insufficientRights:
        return QStringLiteral("insufficientRights");
    case CommunicationError::notFound:
        return QStringLiteral("notFound");
    case CommunicationError::noAnswer:
        return QStringLiteral("noAnswer");
    case CommunicationError::invalidAnswer:
        return QStringLiteral("invalidAnswer");
    case CommunicationError::missingInformation:
        return QStringLiteral("missingInformation");
    case CommunicationError::configurationForbidden:
        return QStringLiteral("configurationForbidden");
    case CommunicationError::technicalError:
        return QStringLiteral("technicalError");
    case CommunicationError::crashed:
        return QStringLiteral("crashed");
    case CommunicationError::foreignConfiguration:
        return QStringLiteral("foreignConfiguration");
    case CommunicationError::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

QString toText(CommunicationError error)
{
    return QStringLiteral("CommunicationError.") + valueName(error);
}

} // namespace domain
