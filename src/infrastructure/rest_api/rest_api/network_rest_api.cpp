/*
 * Maps each network operation to one request on a fixed path under "rest/system/network". Reads
 * pass through read, which names the record type to decode, while writes and actions pass through
 * send, which yields no data. Settings are turned into JSON text by bodyOf before they are sent,
 * and actions are told apart from writes by POST and a query such as "?reload". The methods are
 * not coroutines themselves: they return the task made by the client_requests helpers.
 */
#include "infrastructure/rest_api/rest_api/network_rest_api.h"

#include "infrastructure/rest_api/rest_api/client_requests.h"

namespace infra {
namespace {

const QString networkEthernetPath = QStringLiteral("rest/system/network/ethernet");
const QString hotspotPath = QStringLiteral("rest/system/network/hotspot");
const QString clientPath = QStringLiteral("rest/system/network/client");
const QString interfacesPath = QStringLiteral("rest/system/network/interfaces");

// Works for any record type that has a dto::toJson overload. The other options keep their
// defaults, so callers set log and monitoring flags on the result afterwards.
template <typename Record> RequestOptions bodyOf(const Record& record)
{
    RequestOptions options;
    options.body = client_requests::jsonText(dto::toJson(record));
    return options;
}

} // namespace

NetworkRestApi::NetworkRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

QCoro::Task<dto::EthernetSettings> NetworkRestApi::getEthernetSettings()
{
    return read<dto::EthernetSettings>(networkEthernetPath);
}

QCoro::Task<> NetworkRestApi::putEthernetSettings(dto::EthernetSettingsOutput settings)
{
    return send(RequestType::put, networkEthernetPath, bodyOf(settings));
}

QCoro::Task<dto::NetworkHotspot> NetworkRestApi::getNetworkHotspot()
{
    return read<dto::NetworkHotspot>(hotspotPath);
}

QCoro::Task<> NetworkRestApi::putNetworkHotspot(dto::NetworkHotspotOutput hotspot)
{
    return send(RequestType::put, hotspotPath, bodyOf(hotspot));
}

QCoro::Task<> NetworkRestApi::reloadHotspot()
{
    return send(RequestType::post, hotspotPath + QStringLiteral("?reload"));
}

// The answer carries the Wi-Fi key.
QCoro::Task<dto::NetworkClientData> NetworkRestApi::getNetworkClient()
{
    // The second argument asks for the answer to be hidden in the log.
    return read<dto::NetworkClientData>(clientPath, true);
}

QCoro::Task<> NetworkRestApi::putNetworkClientConfiguration(dto::NetworkClientOutput configuration)
{
    RequestOptions options = bodyOf(configuration);
    // The configuration is written to the same path whose answer carries the Wi-Fi key, so its
    // body is kept out of the log.
    options.hideBodyInLog = true;
    return send(RequestType::put, clientPath, options);
}

QCoro::Task<> NetworkRestApi::postNetworkClientConnect()
{
    RequestOptions options;
    options.hideBodyInLog = true;
    return send(RequestType::post, clientPath + QStringLiteral("?connect"), options);
}

QCoro::Task<> NetworkRestApi::postNetworkClientDisconnect()
{
    return send(RequestType::post, clientPath + QStringLiteral("?disconnect"));
}

QCoro::Task<dto::NetworkInterfacesData> NetworkRestApi::getNetworkInterfaces()
{
    return read<dto::NetworkInterfacesData>(interfacesPath);
}

QCoro::Task<> NetworkRestApi::putNetworkInterfaces(dto::NetworkInterfacesDataOutput interfaces)
{
    RequestOptions options = bodyOf(interfaces);
    // Only the monitoring is told to ignore 400; other codes are not added here.
    options.codesIgnoredByMonitoring.insert(400);
    return send(RequestType::put, interfacesPath, options);
}

QCoro::Task<> NetworkRestApi::postNetworkInterfacesApply()
{
    return send(RequestType::post, interfacesPath + QStringLiteral("?apply"));
}

// Defined in this source file and after its uses, which works because the instantiations are
// needed only here; a use from another source file would not link.
template <typename T> QCoro::Task<T> NetworkRestApi::read(const QString& path, bool hideAnswerInLog)
{
    return client_requests::record<T>(m_restCaller, m_apiUtils, path, {}, hideAnswerInLog);
}

QCoro::Task<> NetworkRestApi::send(RequestType type, const QString& path, RequestOptions options)
{
    return client_requests::withoutData(m_restCaller, type, path, std::move(options));
}

} // namespace infra
