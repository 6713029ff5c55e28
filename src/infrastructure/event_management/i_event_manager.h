#pragma once

#include "domain/light_management/events/domain_event.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class LogicalDevice;
}

namespace infra {

// Live input events of the connected controller: button presses, presence and measured light.
class IEventManager
{
public:
    using Event = std::shared_ptr<const domain::DomainEvent>;

    virtual ~IEventManager() = default;

    // Observes a push-button input, light sensor or motion sensor; other devices are not subscribed.
    virtual QCoro::Task<> subscribe(std::shared_ptr<const domain::LogicalDevice> input) = 0;
    virtual QCoro::Task<> unsubscribeAll() = 0;
    // The last event first (null before the first frame), then every new one.
    virtual foundation::Stream<Event> lastEvent() const = 0;
};

} // namespace infra
