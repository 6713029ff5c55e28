#pragma once

#include "application/quorvane_system/quorvane_discovery_state.h"
#include "domain/quorvane_system/quorvane_discovery/discovery_status.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>
#include <QTimer>

#include <memory>
#include <optional>

namespace domain {
class QuorvaneDiscoveryAdapter;
}

namespace app {

// Starts and stops the search for controllers and turns the adapter's statuses into the page's state. One
// search runs at a time; a search that finds nothing within 60 s is reported once.
class QuorvaneDiscoveryCubit : public foundation::Cubit<QuorvaneDiscoveryState>
{
public:
    explicit QuorvaneDiscoveryCubit(std::shared_ptr<domain::QuorvaneDiscoveryAdapter> adapter);
    ~QuorvaneDiscoveryCubit() override;

    // Does nothing while a search of this holder runs.
    QCoro::Task<> discoveryStartRequested();
    void stopDiscovery();
    void close() override;

private:
    enum class Discovery { requested, running };

    void handleStatus(domain::DiscoveryStatus status);
    QList<domain::QuorvaneAdvertisement> foundQuorvanes() const;

    std::shared_ptr<domain::QuorvaneDiscoveryAdapter> m_adapter;
    std::optional<foundation::StreamSubscription> m_statusSubscription;
    QTimer m_noResultTimer;
    Discovery m_discovery = Discovery::requested;
};

} // namespace app
