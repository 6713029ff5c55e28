#pragma once

#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface_details.h"
#include "domain/light_management/device_interface/mac.h"
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"

namespace domain {

// Where a lane of an Ethernet DALI gateway is reached.
class EthernetDeviceInterfaceDetails : public DeviceInterfaceDetails
{
public:
    EthernetDeviceInterfaceDetails(MAC mac, IP ip, DaliLane daliLane);

    const MAC& mac() const { return m_mac; }
    const IP& ip() const { return m_ip; }
    DaliLane daliLane() const { return m_daliLane; }

    QString toString() const override;

private:
    MAC m_mac;
    IP m_ip;
    DaliLane m_daliLane;
};

} // namespace domain
