#include "domain/quorvane_system/network_settings/address_mode.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(AddressMode mode)
{
    static constexpr std::array<QStringView, 2> names { u"dhcp", u"manually" };
    return enumText(u"AddressMode", names, mode);
}

} // namespace domain
