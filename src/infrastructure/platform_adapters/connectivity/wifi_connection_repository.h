#pragma once

#include "domain/platform/wifi_connection_repository.h"
#include "foundation/async/lifetime_token.h"
#include "foundation/streams/stream_controller.h"
#include "foundation/streams/stream_subscription.h"
#include "infrastructure/platform_adapters/connectivity/network_connectivity.h"
#include "infrastructure/platform_adapters/connectivity/wifi_network_info.h"
#include "infrastructure/platform_adapters/permission_invoker.h"

#include <memory>
#include <optional>

namespace infra {

class WifiConnectionRepository : public domain::IWifiConnectionRepository
{
public:
    WifiConnectionRepository(std::shared_ptr<NetworkConnectivity> connectivity,
        std::shared_ptr<WifiNetworkInfo> networkInfo, std::shared_ptr<PermissionInvoker> locationPermission);
    ~WifiConnectionRepository() override;

    foundation::Stream<domain::WifiConnectivityStatus> wifiConnectivityChanges() const override;
    void subscribeToConnectivityChanges() override;
    QCoro::Task<> triggerCheck() override;
    void dispose() override;

    // Publishes what a connectivity answer means: one status, or two when the kinds hold none while a
    // Wi-Fi address is still there.
    QCoro::Task<> onConnectivityEventOccurred(ConnectivityKinds kinds);

private:
    enum class PermissionState { unknown, requesting, granted, denied };

    QCoro::Task<std::optional<QString>> retrieveWifiName();
    bool requestPermission();
    void publish(domain::WifiConnectionStatus status, std::optional<QString> name = std::nullopt);

    std::shared_ptr<NetworkConnectivity> m_connectivity;
    std::shared_ptr<WifiNetworkInfo> m_networkInfo;
    std::shared_ptr<PermissionInvoker> m_locationPermission;
    PermissionState m_permissionState = PermissionState::unknown;
    bool m_locationServiceEnabled = false;
    foundation::StreamController<domain::WifiConnectivityStatus> m_statuses;
    std::optional<foundation::StreamSubscription> m_connectivitySubscription;
    // Lets answers still being handled find the repository gone.
    foundation::LifetimeToken m_lifetime;
};

} // namespace infra
