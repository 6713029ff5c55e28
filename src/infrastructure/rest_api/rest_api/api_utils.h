#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/quorvane_system/communication/communication_error.h"
#include "infrastructure/rest_model/om_response.h"

namespace infra {

// The checks every controller client applies to an answer, and the tables from a status to an error.
class ApiUtils {
public:
    static bool isResponseSuccessful(const OmResponse& response);
    // Logs the status as unsuccessful, then looks it up.
    static domain::DomainError getDomainError(int statusCode);
    // Logs the status as unsuccessful, then looks it up.
    static domain::CommunicationError getCommunicationErrorFromStatusCode(int statusCode);
    // Throws DomainErrorException with the status's error unless the status is 200 to 299.
    static void checkResponseWithoutData(const OmResponse& response);
};

} // namespace infra
