/*
 * Turns JSON into body text and sends single requests whose answer is judged by its status alone;
 * the body of a successful answer is ignored.
 */
#include "infrastructure/rest_api/rest_api/client_requests.h"

namespace infra::client_requests {

QString jsonText(const dto::Json& map)
{
    return QString::fromStdString(map.dump());
}

QCoro::Task<> withoutData(
    std::shared_ptr<IRestCaller> caller, RequestType type, QString path, RequestOptions options)
{
    auto request = caller->request(type, path, options);
    const OmResponse response = co_await std::move(request);
    ApiUtils::checkResponseWithoutData(response);
}

} // namespace infra::client_requests
