#pragma once

#include "foundation/streams/stream_controller.h"
#include "infrastructure/platform_adapters/connectivity/network_connectivity.h"

#include <QObject>

namespace infra {

// The kinds of the computer's interfaces that are up and carry an IPv4 address; changes come from Qt's
// network information backend (NetworkManager) where one is available.
class HostConnectivity : public QObject, public NetworkConnectivity
{
    Q_OBJECT

public:
    HostConnectivity();

    QCoro::Task<ConnectivityKinds> checkConnectivity() override;
    foundation::Stream<ConnectivityKinds> onConnectivityChanged() override;

    static ConnectivityKinds currentKinds();

private:
    foundation::StreamController<ConnectivityKinds> m_changes;
};

} // namespace infra
