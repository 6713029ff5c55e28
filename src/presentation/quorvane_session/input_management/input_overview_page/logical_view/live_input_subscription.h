#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "domain/light_management/logical_device/logical_device.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

namespace app {
class EventManagementCubit;
class GetLogicalDevicesCubit;
} // namespace app

namespace ui {

// Keeps the inputs a tab shows subscribed for live events while the tab has focus. A pass reads the logical
// devices, lets the tab take them in and subscribes what the tab collects. Each input id starts at most one
// pass per focus period, so an input the controller refuses is tried again only after the next focus gain.
class LiveInputSubscription : public QObject
{
    Q_OBJECT

public:
    using TakeIn = std::function<void(const app::GetLogicalDevicesState&)>;
    using Collect = std::function<QList<domain::LogicalDeviceValue>()>;

    // `owner` is the tab: the listener the event holder knows, and the parent of this object.
    LiveInputSubscription(QObject& owner, std::shared_ptr<app::EventManagementCubit> events,
        std::shared_ptr<app::GetLogicalDevicesCubit> logical, TakeIn takeIn, Collect collect);

    bool hasFocus() const { return m_focused; }
    // A pass, then the inputs known subscribed become those of the event holder.
    void focusGained();
    // The tab stops listening; the event holder ends all subscriptions when no listener is left.
    void focusLost();
    // A pass when some of `ids` is neither known subscribed nor tried in this focus period.
    void passIfNeeded(const QList<QString>& ids);
    // The event holder subscribed new inputs: they become known and the logical devices are read again.
    void subscribed();
    const QSet<QString>& subscribedIds() const { return m_subscribed; }

private:
    QCoro::Task<> pass(QList<QString> ids, bool thenCopySubscribed);

    QObject& m_owner;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    TakeIn m_takeIn;
    Collect m_collect;
    bool m_focused = false;
    QSet<QString> m_subscribed;
    QSet<QString> m_tried;
};

} // namespace ui
