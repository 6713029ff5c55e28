#pragma once

#include "domain/quorvane_system/network_settings/network_settings_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "infrastructure/rest_api/rest_api/i_network_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

#include <memory>

namespace infra {

// The connected controller's network settings under "rest/system/network", read and written according to
// its kind (Wi-Fi, Wi-Fi with Ethernet, Ethernet only, apex), and its host name. Every operation reads the
// connection adapter's current record; failures of the requests pass through unchanged.
class RestNetworkSettingsAdapter : public domain::NetworkSettingsAdapter
{
public:
    RestNetworkSettingsAdapter(std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter,
        std::shared_ptr<ISystemRestApi> systemApi, std::shared_ptr<INetworkRestApi> networkApi);

    QCoro::Task<domain::NetworkSettings> getNetworkSettings() override;
    QCoro::Task<> setHostname(domain::Hostname hostname) override;
    QCoro::Task<> reloadHotspot() override;
    QCoro::Task<> updateNetworkInterfaceSettings(domain::NetworkInterfaceSettings settings) override;
    QCoro::Task<> connectToWifiNetwork(
        QString networkName, QString password, QString address, QString netmask, QString gateway) override;
    QCoro::Task<> disconnectFromWifiNetwork() override;
    QCoro::Task<> setWifiChannel(int channel) override;
    QCoro::Task<> setAcivateWifi(bool active) override;

private:
    // The record of the connected controller; the operations exist only during a session.
    std::shared_ptr<const domain::Quorvane> connected() const;

    std::shared_ptr<domain::QuorvaneConnectionAdapter> m_connectionAdapter;
    std::shared_ptr<ISystemRestApi> m_systemApi;
    std::shared_ptr<INetworkRestApi> m_networkApi;
};

} // namespace infra
