#pragma once

#include <QString>

namespace domain {

// The controller's Wi-Fi as a client of another network, or as its own access point.
enum class WifiHotspotMode {
    client,
    hotspot,
};

QString toText(WifiHotspotMode mode);

} // namespace domain
