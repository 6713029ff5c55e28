/*
 * Talks to the controller about DALI interfaces, their Ethernet gateways and device scans. Reading
 * calls go through read, which turns the answer into a typed record; writing calls build a body or
 * a query and end in a check of the status. MAC addresses pass checkedMac before they reach
 * either. Posting gateways has its own coroutine, because several gateways need a pause between
 * the answer and its check. The tasks hold the shared caller themselves and do not use this object
 * while a request is under way.
 */
#include "infrastructure/rest_api/rest_api/device_interface_rest_api.h"

#include "domain/light_management/device_interface/mac.h"
#include "foundation/async/time_source.h"
#include "infrastructure/rest_api/dto/device_interfaces/post_device_interfaces.h"
#include "infrastructure/rest_api/rest_api/client_requests.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

using namespace std::chrono_literals;

// Reading the gateway list and adding gateways share this path; only the request type differs.
const QString ethernetPath = QStringLiteral("rest/mods/dali/ethernet");

// A MAC address comes from a gateway's answer or from the user; it reaches a body or a query only when it
// is one.
const QString& checkedMac(const QString& text)
{
    if (domain::MAC::isMacValid(text) != domain::MacErrorReason::none)
        throw domain::MacValidationError();
    // This is the argument itself, not a copy, so the text passed in must outlive the use of the
    // result.
    return text;
}

dto::PostDeviceInterfaces postBodyOf(const QList<ManageEthernetDeviceInterfaceRequestData>& interfaces)
{
    dto::PostDeviceInterfaces body;
    // One invalid address throws out of the loop, so the whole list is refused before anything is
    // sent, even if the other entries are valid.
    for (const ManageEthernetDeviceInterfaceRequestData& entry : interfaces)
        body.interfaces.append({ checkedMac(entry.macAddress), entry.port, entry.ipAddress });
    return body;
}

// The controller needs a moment to set up several gateway lanes; the pause comes before the check, so a
// refusal waits too. The request lock is free meanwhile.
QCoro::Task<> postGateways(std::shared_ptr<IRestCaller> caller, RequestOptions options, bool pauseAfterAnswer)
{
    auto request = caller->request(RequestType::post, ethernetPath, options);
    const OmResponse response = co_await std::move(request);
    // The status is not looked at yet: a refused post of two gateways also waits the second and
    // fails only at the check below.
    if (pauseAfterAnswer) {
        auto pause = foundation::delay(1s);
        co_await std::move(pause);
    }
    ApiUtils::checkResponseWithoutData(response);
}

} // namespace

DeviceInterfaceRestApi::DeviceInterfaceRestApi(
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

QCoro::Task<dto::DaliInterfaces> DeviceInterfaceRestApi::getDaliInterfaces()
{
    return read<dto::DaliInterfaces>(QStringLiteral("rest/mods/dali/interfaces"));
}

QCoro::Task<dto::InterfaceDeviceScan> DeviceInterfaceRestApi::getInterfaceDeviceScan(QString interfaceId)
{
    return read<dto::InterfaceDeviceScan>(rest_uri::deviceScanUriForInterface(interfaceId));
}

QCoro::Task<> DeviceInterfaceRestApi::startDeviceScan(QString interfaceId, bool fullScan)
{
    RequestOptions options;
    // The nested pairs form a JSON object; with fullScan false the body is
    // {"active":true,"mode":"PartialScan"}.
    options.body = client_requests::jsonText(
        { { "active", true }, { "mode", fullScan ? "FullScan" : "PartialScan" } });
    // This concerns the monitoring only. A 500 still fails the returned task, because withoutData
    // accepts just 200 to 299.
    options.codesIgnoredByMonitoring.insert(500);
    return client_requests::withoutData(
        m_restCaller, RequestType::put, rest_uri::deviceScanUriForInterface(interfaceId), options);
}

QCoro::Task<dto::DeviceScan> DeviceInterfaceRestApi::getDeviceScan()
{
    return read<dto::DeviceScan>(QStringLiteral("rest/devices/devicescan"));
}

QCoro::Task<dto::DaliEthernetInterfaceDetailsList>
DeviceInterfaceRestApi::getDaliEthernetInterfaceDetailsList()
{
    return read<dto::DaliEthernetInterfaceDetailsList>(ethernetPath);
}

QCoro::Task<> DeviceInterfaceRestApi::postEthernetDeviceInterfaces(
    QList<ManageEthernetDeviceInterfaceRequestData> interfaces)
{
    RequestOptions options;
    // As this is a coroutine, a MacValidationError reaches the caller when the task is awaited,
    // not at the call itself.
    options.body = client_requests::jsonText(dto::toJson(postBodyOf(interfaces)));
    // One gateway, or none, is checked at once; from two on the pause applies.
    auto posting = postGateways(m_restCaller, options, interfaces.size() > 1);
    co_await std::move(posting);
}

QCoro::Task<> DeviceInterfaceRestApi::deleteEthernetDeviceInterface(
    ManageEthernetDeviceInterfaceRequestData interface)
{
    // The address is checked before the path is built, so an invalid one throws without a request
    // going out.
    const QString path = rest_uri::daliEthernetDeleteUri(checkedMac(interface.macAddress), interface.port);
    auto deleting = client_requests::withoutData(m_restCaller, RequestType::delete_, path);
    co_await std::move(deleting);
}

QCoro::Task<dto::DaliEthernetInterfaceUpdateList> DeviceInterfaceRestApi::getDaliEthernetInterfaceUpdateList()
{
    return read<dto::DaliEthernetInterfaceUpdateList>(QStringLiteral("rest/mods/dali/ethernet/update"));
}

QCoro::Task<> DeviceInterfaceRestApi::postDaliEthernetInterfaceUpdate()
{
    // The "?update" query is part of the path and the request has no body.
    return client_requests::withoutData(
        m_restCaller, RequestType::post, QStringLiteral("rest/mods/dali/ethernet/update?update"));
}

// The template is defined in this source file, so a use of it from another one would not link
// unless the same type is instantiated here.
template <typename T> QCoro::Task<T> DeviceInterfaceRestApi::read(const QString& path)
{
    return client_requests::record<T>(m_restCaller, m_apiUtils, path);
}

} // namespace infra
