/*
 * Declares the client that subscribes to switches and sensors and ends the subscriptions. The
 * string a subscribe task yields is not remembered here, so a caller that needs it later has to
 * keep it.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/i_eventing_rest_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// Plain client of the event subscriptions; keeps no state.
class EventingRestApi : public IEventingRestApi
{
public:
    explicit EventingRestApi(std::shared_ptr<IRestCaller> restCaller);

    QCoro::Task<QString> postSubscribeSwitch(
        QString switchId, QString subscriberId, QList<QString> subscriptionProperties) override;
    QCoro::Task<QString> postSubscribeSensor(
        QString sensorId, QString subscriberId, QList<QString> subscriptionProperties) override;
    QCoro::Task<> postUnsubscribeAll() override;

private:
    std::shared_ptr<IRestCaller> m_restCaller;
};

} // namespace infra
