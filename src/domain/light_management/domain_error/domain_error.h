#pragma once

#include <QString>

namespace domain {

// Why an operation backed by the controller failed; values are only compared.
enum class DomainError {
    wrongConfiguration,
    wrongObjectType,
    insufficientRights,
    nameValidation,
    technicalError,
    unsupported,
    unknown,
};

QString toText(DomainError error);

} // namespace domain
