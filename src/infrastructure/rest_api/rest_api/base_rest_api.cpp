#include "infrastructure/rest_api/rest_api/base_rest_api.h"

#include "infrastructure/rest_api/dto/tags/tags_extensions.h"

namespace infra {

BaseRestApi::BaseRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

QCoro::Task<> BaseRestApi::send(QString path, std::optional<dto::Json> map, RequestType requestType)
{
    const auto caller = m_restCaller;
    RequestOptions options;
    if (map)
        options.body = QString::fromStdString(map->dump());
    const OmResponse response = co_await caller->request(requestType, path, options);
    ApiUtils::checkResponseWithoutData(response);
}

QCoro::Task<QString> BaseRestApi::sendAndReceive(QString path, dto::Json map)
{
    const auto caller = m_restCaller;
    const auto utils = m_apiUtils;
    RequestOptions options;
    options.body = QString::fromStdString(map.dump());
    const OmResponse response = co_await caller->request(RequestType::post, path, options);
    co_return utils->handleCreationResponse(response);
}

QCoro::Task<> BaseRestApi::delete_(QString path)
{
    const auto caller = m_restCaller;
    const OmResponse response = co_await caller->request(RequestType::delete_, path);
    ApiUtils::checkResponseWithoutData(response);
}

QCoro::Task<> BaseRestApi::sendTags(QString path, foundation::OrderedSet<dto::Tag> tags)
{
    auto sent = send(std::move(path), dto::TagsExtensions::toMap(tags), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<QList<BatchedResponse>> BaseRestApi::requestBatch(QList<BatchedRequest> requests)
{
    if (requests.isEmpty())
        co_return QList<BatchedResponse> {};
    const auto caller = m_restCaller;
    const auto utils = m_apiUtils;
    RequestOptions options;
    options.body = BatchRequest { requests }.asString();
    const OmResponse response = co_await caller->request(RequestType::post, QStringLiteral("rest"), options);
    co_return utils->handleJsonResponse(&dto::fromJson<BatchResponse>, response).messages;
}

} // namespace infra
