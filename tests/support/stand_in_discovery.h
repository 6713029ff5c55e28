#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "foundation/streams/stream_controller.h"

#include <stdexcept>

namespace test {

// A discovery that reports what the test tells it.
class StandInDiscovery : public domain::QuorvaneDiscoveryAdapter
{
public:
    StandInDiscovery() { m_status.add(domain::DiscoveryStatus::idle); }

    QCoro::Task<> start() override
    {
        ++starts;
        if (failNextStart) {
            failNextStart = false;
            throw std::runtime_error("no daemon");
        }
        found.clear();
        m_status.add(domain::DiscoveryStatus::searchStarted);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        ++stops;
        m_status.add(domain::DiscoveryStatus::idle);
        co_return;
    }
    foundation::Stream<domain::DiscoveryStatus> status() const override { return m_status.stream(); }
    const QList<domain::QuorvaneAdvertisement>& discoveredQuorvanes() const override { return found; }

    void announce(const QString& serial, const QString& ip)
    {
        announce(domain::QuorvaneAdvertisement({ .id = serial, .ip = ip, .serialNumber = serial }));
    }
    void announce(domain::QuorvaneAdvertisement advertisement)
    {
        found.append(std::move(advertisement));
        m_status.add(domain::DiscoveryStatus::listChanged);
    }
    void loseAll()
    {
        found.clear();
        m_status.add(domain::DiscoveryStatus::listChanged);
    }

    int starts = 0;
    int stops = 0;
    bool failNextStart = false;
    QList<domain::QuorvaneAdvertisement> found;

private:
    foundation::StreamController<domain::DiscoveryStatus> m_status {
        foundation::StreamMode::singleSubscription
    };
};

} // namespace test
