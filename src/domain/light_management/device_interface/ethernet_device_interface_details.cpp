#include "domain/light_management/device_interface/ethernet_device_interface_details.h"

#include "foundation/text/text_form.h"

namespace domain {

EthernetDeviceInterfaceDetails::EthernetDeviceInterfaceDetails(MAC mac, IP ip, DaliLane daliLane)
    : m_mac(std::move(mac))
    , m_ip(std::move(ip))
    , m_daliLane(daliLane)
{
}

QString EthernetDeviceInterfaceDetails::toString() const
{
    return foundation::TextForm(QStringLiteral("EthernetDeviceInterfaceDetails"))
        .field(QStringLiteral("mac"), m_mac)
        .field(QStringLiteral("ip"), m_ip.text())
        .field(QStringLiteral("daliLane"), m_daliLane)
        .toString();
}

} // namespace domain
