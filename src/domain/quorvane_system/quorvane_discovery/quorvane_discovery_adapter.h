#pragma once

#include "domain/quorvane_system/quorvane_discovery/discovery_status.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "foundation/streams/stream.h"

#include <QList>

#include <QCoro/QCoroTask>

namespace domain {

// Finds controllers on the local network.
class QuorvaneDiscoveryAdapter
{
public:
    virtual ~QuorvaneDiscoveryAdapter() = default;

    virtual QCoro::Task<> start() = 0;
    virtual QCoro::Task<> stop() = 0;
    // Gives idle first, then every status published; it can be listened to once.
    virtual foundation::Stream<DiscoveryStatus> status() const = 0;
    // The controllers found since the last start, in the order found.
    virtual const QList<QuorvaneAdvertisement>& discoveredQuorvanes() const = 0;
};

} // namespace domain
