/*
 * Declares the client that carries out the network settings interface over a shared REST caller.
 * The public methods only choose path, record and options, then hand over to the two private
 * helpers, one for answers with data and one for requests without.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_network_rest_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// Plain client of the network settings; keeps no state.
class NetworkRestApi : public INetworkRestApi
{
public:
    NetworkRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::EthernetSettings> getEthernetSettings() override;
    QCoro::Task<> putEthernetSettings(dto::EthernetSettingsOutput settings) override;
    QCoro::Task<dto::NetworkHotspot> getNetworkHotspot() override;
    QCoro::Task<> putNetworkHotspot(dto::NetworkHotspotOutput hotspot) override;
    QCoro::Task<> reloadHotspot() override;
    QCoro::Task<dto::NetworkClientData> getNetworkClient() override;
    QCoro::Task<> putNetworkClientConfiguration(dto::NetworkClientOutput configuration) override;
    QCoro::Task<> postNetworkClientConnect() override;
    QCoro::Task<> postNetworkClientDisconnect() override;
    QCoro::Task<dto::NetworkInterfacesData> getNetworkInterfaces() override;
    QCoro::Task<> putNetworkInterfaces(dto::NetworkInterfacesDataOutput interfaces) override;
    QCoro::Task<> postNetworkInterfacesApply() override;

private:
    // T cannot be deduced from the arguments, so each call has to name the record type.
    template <typename T> QCoro::Task<T> read(const QString& path, bool hideAnswerInLog = false);
    // The default options serve actions that have no body, such as reloading the hotspot.
    QCoro::Task<> send(RequestType type, const QString& path, RequestOptions options = {});

    std::shared_ptr<IRestCaller> m_restCaller;
    // Used by read only; send needs just the REST caller.
    std::shared_ptr<ApiUtils> m_apiUtils;
};

} // namespace infra
