/*
 * Fetches the controller's whole configuration with one GET and decodes it away from the calling
 * thread.
 */
#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"

#include "misc/logger.h"

namespace infra {

RestShowChildrenApi::RestShowChildrenApi(
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

QCoro::Task<dto::Json> RestShowChildrenApi::getShowChildren()
{
    foundation::log(QStringLiteral("RestApi getting rest?ShowChildren"), foundation::LogLevel::verbose,
        ApiUtils::logSection);
    // Local copies live in the coroutine frame, so the caller and the utilities stay alive even if
    // this object is destroyed during a co_await.
    const auto caller = m_restCaller;
    const auto utils = m_apiUtils;
    auto requested = caller->request(RequestType::get, QStringLiteral("rest?showChildren"));
    const OmResponse response = co_await std::move(requested);
    // The whole configuration: decoded in a worker.
    auto decoding = utils->handleJsonMapResponseInWorker(response);
    co_return co_await std::move(decoding);
}

} // namespace infra
