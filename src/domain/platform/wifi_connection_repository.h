#pragma once

#include "domain/platform/wifi_connectivity_status.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

namespace domain {

// The computer's own network connection.
class IWifiConnectionRepository
{
public:
    virtual ~IWifiConnectionRepository() = default;

    // Gives unknown without a name at once, then every status published.
    virtual foundation::Stream<WifiConnectivityStatus> wifiConnectivityChanges() const = 0;
    // Follows the platform's connectivity changes from now on; later calls do nothing.
    virtual void subscribeToConnectivityChanges() = 0;
    // Handles the current connectivity like a change.
    virtual QCoro::Task<> triggerCheck() = 0;
    virtual void dispose() = 0;
};

} // namespace domain
