/*
 * Builds the operations of a batch and turns the whole batch into request text. The factories
 * start from make, which sets action and URL, and add a body or parameters where the operation has
 * them.
 */
#include "infrastructure/rest_api/rest_api/batch_request.h"

namespace infra {
namespace {

BatchedRequest make(RequestType action, const QString& url)
{
    BatchedRequest request;
    request.action = action;
    request.url = url;
    return request;
}

QString jsonText(const dto::Json& map)
{
    return QString::fromStdString(map.dump());
}

} // namespace

BatchedRequest BatchedRequest::get(const QString& url)
{
    return make(RequestType::get, url);
}

BatchedRequest BatchedRequest::put(const QString& url, const dto::Json& map)
{
    BatchedRequest request = make(RequestType::put, url);
    // The map becomes text here and is escaped as a string when the batch is dumped: {"a":1}
    // travels as "{\"a\":1}".
    request.body = jsonText(map);
    return request;
}

BatchedRequest BatchedRequest::post(const QString& url, const dto::Json& map)
{
    BatchedRequest request = make(RequestType::post, url);
    request.body = jsonText(map);
    return request;
}

BatchedRequest BatchedRequest::delete_(const QString& url, const QStringList& parameters)
{
    BatchedRequest request = make(RequestType::delete_, url);
    // Even an empty list counts as set, unlike in the other factories, which leave the optional
    // empty.
    request.parameters = parameters;
    return request;
}

QString BatchRequest::asString() const
{
    return QString::fromStdString(dto::toJson(*this).dump());
}

} // namespace infra
