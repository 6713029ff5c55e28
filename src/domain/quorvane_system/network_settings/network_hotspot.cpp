#include "domain/quorvane_system/network_settings/network_hotspot.h"

namespace domain {

NetworkHotspot::NetworkHotspot(QString name, int signalQuality)
    : m_name(std::move(name))
    , m_signalQuality(signalQuality)
{
}

} // namespace domain
