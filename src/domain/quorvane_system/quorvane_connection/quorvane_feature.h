#pragma once

#include <QString>

namespace domain {

// A capability of the connected controller: the higher `apex` edition, the Wi-Fi line with its own access
// point, a working wired interface.
enum class QuorvaneFeature {
    apex,
    wifi,
    ethernet,
};

QString toText(QuorvaneFeature feature);

} // namespace domain
