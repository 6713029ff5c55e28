#pragma once

#include <QString>

namespace domain {

// The kind of a failed or suspicious controller exchange, as the communication monitor reports it.
// `none` means the session is fine again; `foreignConfiguration` that another client changed the controller.
enum class CommunicationError {
    none,
    requestError,
    badRequest,
    insufficientRights,
    notFound,
    noAnswer,
    invalidAnswer,
    missingInformation,
    configurationForbidden,
    technicalError,
    crashed,
    foreignConfiguration,
    unknown,
};

// "CommunicationError." followed by the value's name.
QString toText(CommunicationError error);

} // namespace domain
