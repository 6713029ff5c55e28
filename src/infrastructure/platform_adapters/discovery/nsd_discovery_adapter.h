#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "foundation/async/async_mutex.h"
#include "foundation/async/lifetime_token.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/platform_adapters/discovery/mdns_browse.h"

#include <memory>

namespace infra {

// Finds controllers by DNS-SD: HTTP services whose name marks them as controllers.
class NsdDiscoveryAdapter : public domain::QuorvaneDiscoveryAdapter
{
public:
    explicit NsdDiscoveryAdapter(MdnsBrowse::Factory browseFactory);

    QCoro::Task<> start() override;
    QCoro::Task<> stop() override;
    foundation::Stream<domain::DiscoveryStatus> status() const override;
    const QList<domain::QuorvaneAdvertisement>& discoveredQuorvanes() const override;

private:
    // Runs `step` holding the lock, so starts and stops never interleave.
    QCoro::Task<> underLock(QCoro::Task<> (NsdDiscoveryAdapter::*step)());
    QCoro::Task<> startLocked();
    QCoro::Task<> stopLocked();
    QCoro::Task<> stopBrowse();
    void onServiceFound(const MdnsService& service, bool found);
    void removeDiscoveredServices(const MdnsService& service);
    void handleServiceFound(const MdnsService& service);

    MdnsBrowse::Factory m_browseFactory;
    std::unique_ptr<MdnsBrowse> m_browse;
    foundation::AsyncMutex m_lock;
    foundation::StreamController<domain::DiscoveryStatus> m_status;
    QList<domain::QuorvaneAdvertisement> m_discoveredQuorvanes;
    // Lets browse notifications that outlive the adapter find it gone.
    foundation::LifetimeToken m_lifetime;
};

} // namespace infra
