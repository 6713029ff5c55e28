/*
 * Runs each pass as a coroutine that is started without waiting for its end. focusGained starts
 * one with no ids of its own, passIfNeeded starts one for the untried ids, and focusLost takes the
 * tab off the event holder's listeners. m_tried is emptied at every focus gain and keeps passes
 * from subscribing the same input twice, while m_subscribed lasts until a focus pass replaces it.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/live_input_subscription.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "foundation/async/fire_and_forget.h"

namespace ui {

LiveInputSubscription::LiveInputSubscription(QObject& owner,
    std::shared_ptr<app::EventManagementCubit> events, std::shared_ptr<app::GetLogicalDevicesCubit> logical,
    TakeIn takeIn, Collect collect)
    : QObject(&owner)
    , m_owner(owner)
    , m_events(std::move(events))
    , m_logical(std::move(logical))
    , m_takeIn(std::move(takeIn))
    , m_collect(std::move(collect))
{
}

void LiveInputSubscription::focusGained()
{
    if (m_focused)
        return;
    m_focused = true;
    m_tried.clear();
    foundation::fireAndForget(pass({}, true), QStringLiteral("live inputs on focus"));
}

void LiveInputSubscription::focusLost()
{
    if (!m_focused)
        return;
    m_focused = false;
    if (!m_events->isClosed())
        foundation::fireAndForget(m_events->removeListener(&m_owner), QStringLiteral("live inputs left"));
}

void LiveInputSubscription::passIfNeeded(const QList<QString>& ids)
{
    if (!m_focused)
        return;
    QList<QString> untried;
    for (const QString& id : ids) {
        if (!m_subscribed.contains(id) && !m_tried.contains(id))
            untried.append(id);
    }
    if (!untried.isEmpty())
        foundation::fireAndForget(pass(untried, false), QStringLiteral("live inputs"));
}

void LiveInputSubscription::subscribed()
{
    bool added = false;
    for (const QString& id : m_events->subscribedIds()) {
        if (!m_subscribed.contains(id)) {
            m_subscribed.insert(id);
            added = true;
        }
    }
    if (added)
        foundation::fireAndForget(
            m_logical->getDevices(), QStringLiteral("logical devices after subscribing"));
}

QCoro::Task<> LiveInputSubscription::pass(QList<QString> ids, bool thenCopySubscribed)
{
    // This object can be destroyed while the pass is suspended. The guarded pointer reveals that
    // after each wait, and the local copies keep both holders alive until the pass ends.
    const QPointer<LiveInputSubscription> self(this);
    const QSet<QString> own(ids.begin(), ids.end());
    m_tried.unite(own);
    const auto logical = m_logical;
    const auto events = m_events;
    co_await logical->getDevices();
    if (!self || !m_focused)
        co_return;
    m_takeIn(logical->state());
    // An input another pass has tried since this one began is left to that pass.
    QList<domain::LogicalDeviceValue> inputs;
    // With own = {A}, m_tried = {A, B} and A, B, C collected, A and C are subscribed and B is left
    // out. C is marked as tried at once, before the next wait, so no later pass takes it too.
    for (const domain::LogicalDeviceValue& input : m_collect()) {
        if (!m_tried.contains(input->id()) || own.contains(input->id())) {
            m_tried.insert(input->id());
            inputs.append(input);
        }
    }
    events->addListener(&m_owner);
    co_await events->subscribe(std::move(inputs));
    if (self && thenCopySubscribed) {
        const auto known = events->subscribedIds();
        m_subscribed = QSet<QString>(known.begin(), known.end());
    }
}

} // namespace ui
