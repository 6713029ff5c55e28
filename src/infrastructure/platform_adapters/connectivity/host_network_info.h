#pragma once

#include "infrastructure/platform_adapters/connectivity/wifi_network_info.h"

namespace infra {

// The Wi-Fi address from the computer's interfaces and the Wi-Fi network's name from NetworkManager over
// the system D-Bus; without NetworkManager the name is unknown.
class HostNetworkInfo : public WifiNetworkInfo
{
public:
    QCoro::Task<std::optional<QString>> getWifiIP() override;
    QCoro::Task<std::optional<QString>> getWifiName() override;
};

} // namespace infra
