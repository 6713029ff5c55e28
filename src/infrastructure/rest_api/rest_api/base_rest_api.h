#pragma once

#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/tags/tag.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/batch_response.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace infra {

// The base of clients that send one request and check its answer in one step.
class BaseRestApi
{
public:
    BaseRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);
    virtual ~BaseRestApi() = default;

    // GET of `path`, its answer read by `reader`.
    template <typename T>
    QCoro::Task<T> get(
        QString path, std::function<T(const dto::Json&)> reader, QSet<int> codesIgnoredByMonitoring = {})
    {
        const auto caller = m_restCaller;
        const auto utils = m_apiUtils;
        RequestOptions options;
        options.codesIgnoredByMonitoring = std::move(codesIgnoredByMonitoring);
        auto request = caller->request(RequestType::get, path, options);
        const OmResponse response = co_await std::move(request);
        co_return utils->handleJsonResponse(reader, response);
    }

    // As get, with the answer decoded and read in a worker thread: for answers that can be large.
    template <typename T>
    QCoro::Task<T> getInWorker(
        QString path, std::function<T(const dto::Json&)> reader, QSet<int> codesIgnoredByMonitoring = {})
    {
        const auto caller = m_restCaller;
        const auto utils = m_apiUtils;
        RequestOptions options;
        options.codesIgnoredByMonitoring = std::move(codesIgnoredByMonitoring);
        auto request = caller->request(RequestType::get, path, options);
        const OmResponse response = co_await std::move(request);
        auto reading = utils->handleJsonResponseInWorker(std::move(reader), response);
        co_return co_await std::move(reading);
    }

    // The map's JSON text (or no body) with `requestType`; fails unless the answer is a success.
    QCoro::Task<> send(
        QString path, std::optional<dto::Json> map, RequestType requestType = RequestType::put);
    // POST of the map; the answer's "resourceId".
    QCoro::Task<QString> sendAndReceive(QString path, dto::Json map);
    QCoro::Task<> delete_(QString path);
    // POST of {"tags": [tag strings]} to the object's own path.
    QCoro::Task<> sendTags(QString path, foundation::OrderedSet<dto::Tag> tags);
    QCoro::Task<> sendTagStrings(QString path, QList<QString> tagStrings);
    // One POST "rest" carrying the operations in order; the single answers as they come.
    QCoro::Task<QList<BatchedResponse>> requestBatch(QList<BatchedRequest> requests);

protected:
    std::shared_ptr<IRestCaller> m_restCaller;
    std::shared_ptr<ApiUtils> m_apiUtils;
};

} // namespace infra
