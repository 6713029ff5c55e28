#pragma once

#include "application/quorvane_system/app_lifecycle_state.h"
#include "application/quorvane_system/wifi_connection_state.h"
#include "domain/platform/wifi_connectivity_status.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"
#include "misc/listeners.h"

#include <memory>

namespace domain {
class IWifiConnectionRepository;
}

namespace foundation {
class EventBus;
}

namespace app {

class QuorvaneConnectionState;

// The computer's network connectivity, and whether it is still on the network of the last login. On the
// desktop every status is published; on a phone a status without a network name that comes while the
// window is inactive (a permission dialog in front) is not, until one with a name has come.
class WifiConnectionCubit : public foundation::Cubit<WifiConnectionState>
{
public:
    WifiConnectionCubit(std::shared_ptr<domain::IWifiConnectionRepository> repository,
        std::shared_ptr<foundation::EventBus> eventBus, bool isDesktop);
    ~WifiConnectionCubit() override;

    // Starts following the platform's connectivity (the splash page calls it).
    void connectionInit();
    void handleQuorvaneConnectionState(const QuorvaneConnectionState& state);
    // The application went to `state`; coming back to the front checks the connectivity at once.
    void lifecycleChanged(AppLifecycleState state);
    void close() override;

private:
    void handleStatus(const domain::WifiConnectivityStatus& status);
    void handleConnected(const QString& name);

    foundation::Listeners m_listeners;
    std::shared_ptr<domain::IWifiConnectionRepository> m_repository;
    foundation::StreamSubscription m_statusSubscription;
    QString m_currentNetworkName;
    QString m_networkNameAtLogin;
    AppLifecycleState m_lastLifecycleState = AppLifecycleState::resumed;
    AppLifecycleState m_rememberedLifecycleState = AppLifecycleState::resumed;
    const bool m_isDesktop;
};

} // namespace app
