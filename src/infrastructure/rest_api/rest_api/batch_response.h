#pragma once

#include "infrastructure/rest_api/rest_api/batch_request.h"

namespace infra {

// The answer to one operation of a batch, in the order of the operations.
struct BatchedResponse
{
    RequestType action = RequestType::get;
    QString url {};
    qint64 errorCode = 0;
    // The operation's answer body as text.
    QString body {};
    QString contentType {};

    static constexpr std::string_view recordName = "BatchedResponse";
    static auto fields()
    {
        return std::tuple {
            dto::required("action", &BatchedResponse::action),
            dto::required("url", &BatchedResponse::url),
            dto::required("errorCode", &BatchedResponse::errorCode),
            dto::required("body", &BatchedResponse::body),
            dto::required("contentType", &BatchedResponse::contentType),
        };
    }
};

struct BatchResponse
{
    QList<BatchedResponse> messages {};

    static constexpr std::string_view recordName = "BatchResponse";
    static auto fields() { return std::tuple { dto::required("messages", &BatchResponse::messages) }; }
};

} // namespace infra
