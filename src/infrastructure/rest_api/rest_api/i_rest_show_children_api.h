#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <QCoro/QCoroTask>

namespace infra {

// The controller's whole configuration in one request.
class IRestShowChildrenApi
{
public:
    virtual ~IRestShowChildrenApi() = default;
    // The answer to GET "rest?showChildren"; its "rest" maps every resource path to its object.
    virtual QCoro::Task<dto::Json> getShowChildren() = 0;
};

} // namespace infra
