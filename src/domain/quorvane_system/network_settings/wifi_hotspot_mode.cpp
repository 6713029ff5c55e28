#include "domain/quorvane_system/network_settings/wifi_hotspot_mode.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(WifiHotspotMode mode)
{
    static constexpr std::array<QStringView, 2> names { u"client", u"hotspot" };
    return enumText(u"WifiHotspotMode", names, mode);
}

} // namespace domain
