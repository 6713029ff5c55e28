#pragma once

#include "domain/quorvane_system/network_settings/network_interface_settings.h"
#include "domain/quorvane_system/network_settings/network_settings.h"

#include <QCoro/QCoroTask>

namespace domain {

class Hostname;

// The controller's network configuration. Failures reach the caller as DomainErrorException.
class NetworkSettingsAdapter
{
public:
    virtual ~NetworkSettingsAdapter() = default;

    virtual QCoro::Task<NetworkSettings> getNetworkSettings() = 0;
    // Refused with `unsupported` on an apex controller, any other failure is `technicalError`. When this
    // computer is on the controller's own access point, the access point restarts and the connection ends.
    virtual QCoro::Task<> setHostname(Hostname hostname) = 0;
    // Restarts the controller's access point; the connection ends.
    virtual QCoro::Task<> reloadHotspot() = 0;
    virtual QCoro::Task<> updateNetworkInterfaceSettings(NetworkInterfaceSettings settings) = 0;
    // Address, netmask and gateway are all empty when the client uses DHCP.
    virtual QCoro::Task<> connectToWifiNetwork(
        QString networkName, QString password, QString address, QString netmask, QString gateway)
        = 0;
    virtual QCoro::Task<> disconnectFromWifiNetwork() = 0;
    // 0 = automatic, 1 to 13.
    virtual QCoro::Task<> setWifiChannel(int channel) = 0;
    virtual QCoro::Task<> setAcivateWifi(bool active) = 0;
};

} // namespace domain
