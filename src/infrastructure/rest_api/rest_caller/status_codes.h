#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/quorvane_system/communication/communication_error.h"

namespace infra {

// The controller's HTTP status codes as the transport and the clients read them: which ones succeed, and
// the error each other one stands for. Looking up an error logs the status as unsuccessful.
class StatusCodes
{
public:
    static bool isSuccess(int statusCode);
    static domain::DomainError domainError(int statusCode);
    static domain::CommunicationError communicationError(int statusCode);
};

} // namespace infra
