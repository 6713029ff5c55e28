#pragma once

#include "foundation/streams/stream.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"

#include <QCoro/QCoroTask>

namespace infra {

// The platform's connectivity facility.
class NetworkConnectivity
{
public:
    virtual ~NetworkConnectivity() = default;

    virtual QCoro::Task<ConnectivityKinds> checkConnectivity() = 0;
    // The kinds after each change.
    virtual foundation::Stream<ConnectivityKinds> onConnectivityChanged() = 0;
};

} // namespace infra
