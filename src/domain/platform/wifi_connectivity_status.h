#pragma once

#include <QString>

#include <optional>

namespace domain {

enum class WifiConnectionStatus {
    unknown,
    connected,
    notConnected,
};

// Whether the computer is connected to a network and, for Wi-Fi, the network's name when known.
struct WifiConnectivityStatus
{
    WifiConnectionStatus status = WifiConnectionStatus::unknown;
    std::optional<QString> name;

    friend bool operator==(const WifiConnectivityStatus&, const WifiConnectivityStatus&) = default;
};

} // namespace domain
