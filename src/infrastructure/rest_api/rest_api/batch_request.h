#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_model/request_type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

template <> struct dto::EnumTable<infra::RequestType>
{
    static constexpr std::string_view name = "RequestType";
    static constexpr std::array entries { dto::EnumEntry { infra::RequestType::get, "get", "GET" },
        dto::EnumEntry { infra::RequestType::put, "put", "PUT" },
        dto::EnumEntry { infra::RequestType::post, "post", "POST" },
        dto::EnumEntry { infra::RequestType::delete_, "delete", "DELETE" } };
};

namespace infra {

// One operation inside a batch request; made only by the four factories.
struct BatchedRequest
{
    RequestType action = RequestType::get;
    QString url {};
    // The operation's JSON body as text: it travels as a JSON string inside the batch.
    std::optional<QString> body {};
    std::optional<QStringList> parameters {};
    QString contentType = QStringLiteral("text/json; charset=\"utf-8\"");

    static BatchedRequest get(const QString& url);
    static BatchedRequest put(const QString& url, const dto::Json& map);
    static BatchedRequest post(const QString& url, const dto::Json& map);
    static BatchedRequest delete_(const QString& url, const QStringList& parameters);

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "BatchedRequest._";
    static auto fields()
    {
        return std::tuple {
            dto::required("action", &BatchedRequest::action),
            dto::required("url", &BatchedRequest::url),
            dto::nullable("body", &BatchedRequest::body).whenSet(),
            dto::nullable("parameters", &BatchedRequest::parameters).whenSet(),
            dto::required("contentType", &BatchedRequest::contentType),
        };
    }
};

// The body of a batch request: POST "rest" with the operations in order.
struct BatchRequest
{
    QList<BatchedRequest> messages {};

    QString asString() const;

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "BatchRequest";
    static auto fields() { return std::tuple { dto::required("messages", &BatchRequest::messages) }; }
};

} // namespace infra
