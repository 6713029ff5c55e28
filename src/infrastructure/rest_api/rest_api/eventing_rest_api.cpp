/*
 * Subscribes a subscriber to chosen properties of a switch or sensor, and ends subscriptions
 * again. Both subscribe methods build their URL and body first and pass them to one shared
 * coroutine, which posts them and returns the string that the answer check yields. Unsubscribing
 * takes another path, through client_requests, and expects no data back.
 */
#include "infrastructure/rest_api/rest_api/eventing_rest_api.h"

#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/client_requests.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

// The parameters are taken by value on purpose. The callers return this task at once and their
// temporaries end there, while the coroutine is still waiting for the answer; its frame needs
// copies of its own.
QCoro::Task<QString> subscribe(std::shared_ptr<IRestCaller> caller, QString path, RequestOptions options)
{
    auto request = caller->request(RequestType::post, path, options);
    const OmResponse response = co_await std::move(request);
    co_return ApiUtils::checkResponseWithSid(response);
}

RequestOptions subscriptionBody(const QString& subscriberId, const QList<QString>& subscriptionProperties)
{
    // Started explicitly as an array, so that an empty property list is sent as [] and not as
    // null.
    dto::Json properties = dto::Json::array();
    for (const QString& property : subscriptionProperties)
        properties.push_back(property.toStdString());
    RequestOptions options;
    options.body = client_requests::jsonText(
        { { "id", subscriberId.toStdString() }, { "subscriptionProperties", properties } });
    return options;
}

} // namespace

EventingRestApi::EventingRestApi(std::shared_ptr<IRestCaller> restCaller)
    : m_restCaller(std::move(restCaller))
{
}

QCoro::Task<QString> EventingRestApi::postSubscribeSwitch(
    QString switchId, QString subscriberId, QList<QString> subscriptionProperties)
{
    return subscribe(m_restCaller, rest_uri::switchesSubscribeUri(switchId),
        subscriptionBody(subscriberId, subscriptionProperties));
}

QCoro::Task<QString> EventingRestApi::postSubscribeSensor(
    QString sensorId, QString subscriberId, QList<QString> subscriptionProperties)
{
    return subscribe(m_restCaller, rest_uri::sensorsSubscribeUri(sensorId),
        subscriptionBody(subscriberId, subscriptionProperties));
}

// The request names neither a subscriber nor a device, so it is not limited to the subscriptions
// made through this object.
QCoro::Task<> EventingRestApi::postUnsubscribeAll()
{
    return client_requests::withoutData(
        m_restCaller, RequestType::post, QStringLiteral("rest/system/subscriptions?unsubscribe"));
}

} // namespace infra
