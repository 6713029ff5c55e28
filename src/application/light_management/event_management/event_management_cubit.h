#pragma once

#include "application/light_management/event_management/event_management_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/platform/app_lifecycle_state.h"
#include "foundation/async/async_mutex.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <chrono>
#include <memory>

namespace domain {
class AppLifecycle;
class KeepAwake;
} // namespace domain

namespace infra {
class IEventManager;
}

namespace app {

// Live events of the push-buttons and sensors that screens show: subscribes them on the controller, publishes
// each event in arrival order with a pause after it, ends all subscriptions when the last screen part using
// them goes, and keeps the display awake while the application is in the background until then.
class EventManagementCubit : public BlocListenersMixin<foundation::Cubit<EventManagementState>>
{
public:
    // The least time between two published events.
    static constexpr std::chrono::milliseconds eventPause { 300 };

    EventManagementCubit(std::shared_ptr<infra::IEventManager> events,
        std::shared_ptr<domain::AppLifecycle> lifecycle, std::shared_ptr<domain::KeepAwake> keepAwake);

    void addListener(const QObject* user);
    // Ends every subscription when that leaves no user.
    QCoro::Task<> removeListener(const QObject* user);
    // Subscribes the inputs not subscribed yet, one call after the other; a refused input publishes a
    // failure and the others are still subscribed.
    QCoro::Task<> subscribe(QList<domain::LogicalDeviceValue> inputs);
    QCoro::Task<> unsubscribeAll();
    foundation::OrderedSet<QString> subscribedIds() const { return m_subscribedIds; }
    // Stops publishing and lets the display sleep again; subscriptions on the controller stay.
    void close() override;

    void didChangeAppLifecycleState(domain::AppLifecycleState state);

private:
    void openEventSubscription();
    QCoro::Task<> publishEvent(std::shared_ptr<const domain::DomainEvent> event);
    void setKeepAwake(bool on);
    QCoro::Task<> switchKeepAwake(bool on);

    std::shared_ptr<infra::IEventManager> m_events;
    std::shared_ptr<domain::KeepAwake> m_keepAwake;
    foundation::OrderedSet<const QObject*> m_users;
    foundation::OrderedSet<QString> m_subscribedIds;
    std::optional<foundation::StreamSubscription> m_eventSubscription;
    foundation::AsyncMutex m_subscribeLock;
    foundation::AsyncMutex m_eventLock;
    bool m_keepingAwake = false;
};

} // namespace app
