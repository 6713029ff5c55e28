/*
 * Relays live input events into published states and ties the subscriptions to registered users.
 * `subscribe` opens the event stream if none is open and asks the manager for the inputs not yet
 * subscribed; an arriving event then waits its turn on a lock in `publishEvent`. Removing the last
 * user runs `unsubscribeAll`, which also lets the display sleep. The coroutines work on copied
 * handles and check a `QPointer` before they touch the cubit again, because it can be destroyed
 * while they are suspended.
 */
#include "application/light_management/event_management/event_management_cubit.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/platform/app_lifecycle.h"
#include "domain/platform/keep_awake.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "infrastructure/event_management/i_event_manager.h"
#include "misc/logger.h"

#include <QPointer>

namespace app {

using domain::LogicalDeviceValue;

namespace {

// The manager keeps what it is handed; the value's object lives as long as that handle.
std::shared_ptr<const domain::LogicalDevice> sharedInput(const LogicalDeviceValue& input)
{
    const auto holder = std::make_shared<const LogicalDeviceValue>(input);
    // The aliasing constructor shares ownership of `holder` but points at the device inside: the
    // first `*` gives the value, the second the device it wraps.
    return std::shared_ptr<const domain::LogicalDevice>(holder, &**holder);
}

} // namespace

EventManagementCubit::EventManagementCubit(std::shared_ptr<infra::IEventManager> events,
    std::shared_ptr<domain::AppLifecycle> lifecycle, std::shared_ptr<domain::KeepAwake> keepAwake)
    : BlocListenersMixin(EventManagementState(EventManagementState::Initial {}))
    , m_events(std::move(events))
    , m_keepAwake(std::move(keepAwake))
{
    // The callback captures `this`, so what `addObserver` returns is handed to the cubit's
    // listeners as a dispose handler.
    listeners().addDisposeHandler(lifecycle->addObserver(
        [this](domain::AppLifecycleState state) { didChangeAppLifecycleState(state); }));
}

void EventManagementCubit::addListener(const QObject* user)
{
    // A user added twice is held once, so one removal lets it go. The pointer serves as a key and
    // is not dereferenced.
    m_users.insert(user);
}

QCoro::Task<> EventManagementCubit::removeListener(const QObject* user)
{
    // With no user registered there is nothing to end, so a repeated removal does not unsubscribe
    // again.
    if (m_users.isEmpty())
        co_return;
    m_users.remove(user);
    if (!m_users.isEmpty())
        co_return;
    auto ending = unsubscribeAll();
    co_await std::move(ending);
}

QCoro::Task<> EventManagementCubit::subscribe(QList<LogicalDeviceValue> inputs)
{
    QPointer self(this);
    const auto events = m_events;
    auto locking = m_subscribeLock.lock();
    // Held until the call returns, so an overlapping call sees the ids this one recorded and does
    // not subscribe the same input twice.
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    if (!m_eventSubscription)
        openEventSubscription();
    foundation::OrderedSet<LogicalDeviceValue> subscribed;
    for (const LogicalDeviceValue& input : inputs) {
        if (!m_subscribedIds.contains(input->id()))
            subscribed.insert(input);
    }
    // A copy to walk, since a refusal removes from `subscribed` inside the loop. With three inputs
    // and the second refused, the third is still reached and `subscribed` ends with two.
    const foundation::OrderedSet<LogicalDeviceValue> toSubscribe = subscribed;
    for (const LogicalDeviceValue& input : toSubscribe) {
        std::optional<domain::DomainError> refused;
        try {
            auto subscribing = events->subscribe(sharedInput(input));
            co_await std::move(subscribing);
        } catch (const domain::DomainErrorException& error) {
            refused = error.error();
        }
        if (!self)
            co_return;
        if (refused) {
            subscribed.remove(input);
            emit(EventManagementState(EventManagementState::Failure { *refused }));
        } else {
            m_subscribedIds.insert(input->id());
        }
    }
    emit(EventManagementState(EventManagementState::ObservablesSubscribed { std::move(subscribed) }));
}

QCoro::Task<> EventManagementCubit::unsubscribeAll()
{
    QPointer self(this);
    const auto events = m_events;
    std::optional<domain::DomainError> failed;
    try {
        auto ending = events->unsubscribeAll();
        co_await std::move(ending);
    } catch (const domain::DomainErrorException& error) {
        failed = error.error();
    }
    if (!self)
        co_return;
    // The ids are forgotten only on success; after that, `subscribe` asks the manager for these
    // inputs again.
    if (failed)
        emit(EventManagementState(EventManagementState::Failure { *failed }));
    else
        m_subscribedIds.clear();
    setKeepAwake(false);
    emit(EventManagementState(EventManagementState::ObservablesUnsubscribed {}));
}

void EventManagementCubit::close()
{
    m_eventSubscription.reset();
    setKeepAwake(false);
    BlocListenersMixin::close();
}

void EventManagementCubit::didChangeAppLifecycleState(domain::AppLifecycleState state)
{
    // No other state switches it off here; coming back to the foreground leaves it on until the
    // subscriptions end or the cubit closes.
    if (state == domain::AppLifecycleState::paused || state == domain::AppLifecycleState::inactive)
        setKeepAwake(true);
}

void EventManagementCubit::openEventSubscription()
{
    m_eventSubscription = m_events->lastEvent().listen([this](const infra::IEventManager::Event& event) {
        // A null event is dropped here, so `publishEvent` has a real one to publish.
        if (event)
            foundation::fireAndForget(publishEvent(event), QStringLiteral("live input event"));
    });
}

QCoro::Task<> EventManagementCubit::publishEvent(std::shared_ptr<const domain::DomainEvent> event)
{
    QPointer self(this);
    auto locking = m_eventLock.lock();
    // The guard lives through the pause below, which spaces the events out: of two arriving
    // together, the second is published about 300 ms after the first.
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self || self->isClosed())
        co_return;
    self->emit(EventManagementState(EventManagementState::ObservableUpdated { std::move(event) }));
    auto pausing = foundation::delay(eventPause);
    co_await std::move(pausing);
}

void EventManagementCubit::setKeepAwake(bool on)
{
    // Going through inactive to paused asks twice, but the second call finds the flag set and
    // sends nothing.
    if (m_keepingAwake == on)
        return;
    m_keepingAwake = on;
    foundation::fireAndForget(switchKeepAwake(on), QStringLiteral("keep-awake"));
}

QCoro::Task<> EventManagementCubit::switchKeepAwake(bool on)
{
    const auto keepAwake = m_keepAwake;
    try {
        auto switching = on ? keepAwake->enable() : keepAwake->disable();
        co_await std::move(switching);
    } catch (...) {
        // A failed switch ends here in the log and does not disturb the events.
        foundation::log(
            QStringLiteral("Could not keep Application active: ") + foundation::currentExceptionText());
    }
}

} // namespace app
