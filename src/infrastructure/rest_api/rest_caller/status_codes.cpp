#include "infrastructure/rest_api/rest_caller/status_codes.h"

#include "misc/logger.h"

namespace infra {
namespace {

const QString restApiSection = QStringLiteral("restApi");

void logUnsuccessful(int statusCode)
{
    foundation::log(QStringLiteral("Rest Api has unsuccessful request with status code %1").arg(statusCode),
        std::nullopt, restApiSection);
}

domain::CommunicationError communicationErrorOf(int statusCode)
{
    using domain::CommunicationError;
    switch (statusCode) {
    case 400:
    case 401:
    case 404:
    case 501:
    case 600:
        return CommunicationError::requestError;
    case 403:
        return CommunicationError::insufficientRights;
    case 408:
        return CommunicationError::notFound;
    case 429:
    case 500:
    case 502:
    case 503:
    case 504:
        return CommunicationError::technicalError;
    default:
        return CommunicationError::unknown;
    }
}

domain::DomainError domainErrorOf(int statusCode)
{
    using domain::DomainError;
    switch (statusCode) {
    case 400:
    case 404:
    case 600:
        return DomainError::wrongConfiguration;
    case 401:
    case 403:
        return DomainError::insufficientRights;
    case 408:
    case 429:
    case 500:
    case 501:
    case 502:
    case 503:
    case 504:
        return DomainError::technicalError;
    default:
        return DomainError::unknown;
    }
}

} // namespace

bool StatusCodes::isSuccess(int statusCode)
{
    return statusCode >= 200 && statusCode <= 299;
}

domain::DomainError StatusCodes::domainError(int statusCode)
{
    logUnsuccessful(statusCode);
    return domainErrorOf(statusCode);
}

domain::CommunicationError StatusCodes::communicationError(int statusCode)
{
    logUnsuccessful(statusCode);
    return communicationErrorOf(statusCode);
}

} // namespace infra
