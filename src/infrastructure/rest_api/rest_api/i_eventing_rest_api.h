#pragma once

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace infra {

// Live events of switches and sensors: subscribing them, and ending every subscription. The events arrive
// over the event socket.
class IEventingRestApi
{
public:
    virtual ~IEventingRestApi() = default;

    // The subscription id ("sid") of the answer; a successful answer without a body fails.
    virtual QCoro::Task<QString> postSubscribeSwitch(
        QString switchId, QString subscriberId, QList<QString> subscriptionProperties)
        = 0;
    virtual QCoro::Task<QString> postSubscribeSensor(
        QString sensorId, QString subscriberId, QList<QString> subscriptionProperties)
        = 0;
    virtual QCoro::Task<> postUnsubscribeAll() = 0;
};

} // namespace infra
