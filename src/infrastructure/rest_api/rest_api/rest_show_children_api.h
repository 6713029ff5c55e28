/*
 * Declares the client that requests the whole configuration in one go, using a shared REST caller
 * for the transfer and shared utilities for decoding the answer.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_rest_show_children_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

class RestShowChildrenApi : public IRestShowChildrenApi
{
public:
    RestShowChildrenApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::Json> getShowChildren() override;

private:
    std::shared_ptr<IRestCaller> m_restCaller;
    std::shared_ptr<ApiUtils> m_apiUtils;
};

} // namespace infra
