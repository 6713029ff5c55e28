/*
 * Gives clients their basic requests: sending JSON, creating an object, deleting, posting tags and
 * batching. Requests without result data go through withoutData, which looks at the status alone;
 * the others await the answer and let ApiUtils check and decode it. The tag methods only build a
 * map and pass it to send.
 */
#include "infrastructure/rest_api/rest_api/base_rest_api.h"

#include "infrastructure/rest_api/dto/tags/tags_extensions.h"
#include "infrastructure/rest_api/rest_api/client_requests.h"

namespace infra {

BaseRestApi::BaseRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

QCoro::Task<> BaseRestApi::send(QString path, std::optional<dto::Json> map, RequestType requestType)
{
    RequestOptions options;
    // Without a map the body stays unset, which differs from sending an empty object.
    if (map)
        options.body = client_requests::jsonText(*map);
    return client_requests::withoutData(m_restCaller, requestType, std::move(path), std::move(options));
}

QCoro::Task<QString> BaseRestApi::sendAndReceive(QString path, dto::Json map)
{
    // Local copies keep the caller and the checks alive across the co_await, after which this
    // object may be gone; nothing below it may touch a member.
    const auto caller = m_restCaller;
    const auto utils = m_apiUtils;
    RequestOptions options;
    options.body = client_requests::jsonText(map);
    auto request = caller->request(RequestType::post, path, options);
    const OmResponse response = co_await std::move(request);
    co_return utils->handleCreationResponse(response);
}

QCoro::Task<> BaseRestApi::delete_(QString path)
{
    return client_requests::withoutData(m_restCaller, RequestType::delete_, std::move(path));
}

QCoro::Task<> BaseRestApi::sendTags(QString path, foundation::OrderedSet<dto::Tag> tags)
{
    auto sent = send(std::move(path), dto::TagsExtensions::toMap(tags), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> BaseRestApi::sendTagStrings(QString path, QList<QString> tagStrings)
{
    auto sent = send(std::move(path), dto::TagsExtensions::toMapOfStrings(tagStrings), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<QList<BatchedResponse>> BaseRestApi::requestBatch(QList<BatchedRequest> requests)
{
    // With no operations there is nothing to ask, so the result is empty and no request goes out.
    if (requests.isEmpty())
        co_return QList<BatchedResponse> {};
    const auto caller = m_restCaller;
    const auto utils = m_apiUtils;
    RequestOptions options;
    options.body = BatchRequest { requests }.asString();
    auto request = caller->request(RequestType::post, QStringLiteral("rest"), options);
    const OmResponse response = co_await std::move(request);
    // Only the status of the outer answer is checked. A batch that succeeds as a whole can still
    // carry an operation with an error, so callers must look at the errorCode of the single
    // answers.
    co_return utils->handleJsonResponse(&dto::fromJson<BatchResponse>, response).messages;
}

} // namespace infra
