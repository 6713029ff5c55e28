/*
 * Turns each light, sensor and switch operation into a REST request and decodes the answer into a
 * DTO. Paths come from rest_uri or literals, bodies from json_body, and the sending and decoding
 * mostly from the helpers of BaseRestApi. Lists and subtrees go through getInWorker, while single
 * records and states go through get. Only the motion read talks to the REST caller directly.
 * Nothing is kept between calls, so the cache operations have nothing to do here.
 */
#include "infrastructure/rest_api/rest_api/device_rest_api.h"

#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"
#include "infrastructure/rest_api/rest_api/json_body.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

using json_body::member;

// Builds the body shared by lights and sensors. The time goes out with either value: identify =
// false gives {"identify": false, "identifyTime": 30}.
dto::Json identifyBody(bool identify)
{
    dto::Json body = member("identify", identify);
    body["identifyTime"] = 30;
    return body;
}

} // namespace

DeviceRestApi::DeviceRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : BaseRestApi(std::move(restCaller), std::move(apiUtils))
{
}

// Not a coroutine itself: it hands on the task of getInWorker, as the other list reads here do.
QCoro::Task<dto::LightList> DeviceRestApi::getLightList()
{
    return getInWorker<dto::LightList>(QStringLiteral("rest/devices/lights"), &dto::fromJson<dto::LightList>);
}

QCoro::Task<dto::Light> DeviceRestApi::getLightDetails(QString lightId)
{
    auto read = get<dto::Light>(rest_uri::lightUri(lightId), &dto::fromJson<dto::Light>);
    co_return co_await std::move(read);
}

// Reads the same resource that putLightOnState writes; the level control read and
// putLightBrightness share theirs in the same way.
QCoro::Task<dto::LightParameterOnOff> DeviceRestApi::getLightOnOffState(QString lightId)
{
    auto read = get<dto::LightParameterOnOff>(
        rest_uri::lightsOnStateUri(lightId), &dto::fromJson<dto::LightParameterOnOff>);
    co_return co_await std::move(read);
}

QCoro::Task<dto::LightParameterLevelControl> DeviceRestApi::getLightLevelControlState(QString lightId)
{
    auto read = get<dto::LightParameterLevelControl>(
        rest_uri::lightsLevelControlUri(lightId), &dto::fromJson<dto::LightParameterLevelControl>);
    co_return co_await std::move(read);
}

QCoro::Task<> DeviceRestApi::putLightOnState(QString lightId, bool on)
{
    auto sent = send(rest_uri::lightsOnStateUri(lightId), member("on", on));
    co_await std::move(sent);
}

// The level is passed on unchanged, so keeping it within the controller's range is up to the
// caller.
QCoro::Task<> DeviceRestApi::putLightBrightness(QString lightId, int level)
{
    auto sent = send(rest_uri::lightsLevelControlUri(lightId), member("level", level));
    co_await std::move(sent);
}

// The duration stays unnamed because the body does not depend on it; waiting for that long is no
// part of this task, which ends with the request.
QCoro::Task<> DeviceRestApi::putLightIdentify(QString lightId, bool identify, std::chrono::seconds)
{
    auto sent = send(rest_uri::lightsIdentifyUri(lightId), identifyBody(identify));
    co_await std::move(sent);
}

QCoro::Task<> DeviceRestApi::deleteLight(QString lightId)
{
    auto sent = delete_(rest_uri::lightDeleteUri(lightId));
    co_await std::move(sent);
}

QCoro::Task<dto::SensorList> DeviceRestApi::getSensorList()
{
    return getInWorker<dto::SensorList>(
        QStringLiteral("rest/devices/controls/sensors"), &dto::fromJson<dto::SensorList>);
}

QCoro::Task<dto::Sensor> DeviceRestApi::getSensorDetails(QString sensorId)
{
    auto read = get<dto::Sensor>(rest_uri::sensorDetailsUri(sensorId), &dto::fromJson<dto::Sensor>);
    co_return co_await std::move(read);
}

// Fetches the whole sensor record, from the same path as getSensorDetails, and has only its motion
// flag read out.
QCoro::Task<bool> DeviceRestApi::getSensorMotionDetection(QString sensorId)
{
    // Both pointers are copied into the coroutine's frame, so nothing after the co_await touches
    // this object. The read can then finish even if the client is destroyed while the request is
    // under way.
    const auto caller = m_restCaller;
    const auto utils = m_apiUtils;
    auto requested = caller->request(RequestType::get, rest_uri::sensorDetailsUri(sensorId));
    const OmResponse response = co_await std::move(requested);
    co_return utils->handleResponse(&dto::Sensor::motionDetected, response);
}

QCoro::Task<> DeviceRestApi::putBasicSensorIdentify(QString sensorId, bool identify, std::chrono::seconds)
{
    auto sent = send(rest_uri::sensorsIdentifyUri(sensorId), identifyBody(identify));
    co_await std::move(sent);
}

// The tags are written to the sensor's own record, the path that getSensorDetails reads, and not
// to a resource of their own.
QCoro::Task<> DeviceRestApi::setSensorTags(QString sensorId, QList<QString> tagStrings)
{
    auto sent = sendTagStrings(rest_uri::sensorDetailsUri(sensorId), std::move(tagStrings));
    co_await std::move(sent);
}

QCoro::Task<dto::SensorExtendedTechnologyInfo> DeviceRestApi::getSensorExtendedTechnologyInfo(
    QString path, QSet<int> codesIgnoredByMonitoring)
{
    return get<dto::SensorExtendedTechnologyInfo>(
        path, &dto::fromJson<dto::SensorExtendedTechnologyInfo>, std::move(codesIgnoredByMonitoring));
}

QCoro::Task<> DeviceRestApi::deleteSensor(QString sensorId)
{
    auto sent = delete_(rest_uri::sensorDeleteUri(sensorId));
    co_await std::move(sent);
}

QCoro::Task<dto::SwitchList> DeviceRestApi::getSwitchList()
{
    return getInWorker<dto::SwitchList>(
        QStringLiteral("rest/devices/controls/switches"), &dto::fromJson<dto::SwitchList>);
}

QCoro::Task<dto::Switch> DeviceRestApi::getSwitchDetails(QString switchId)
{
    auto read = get<dto::Switch>(rest_uri::switchDetailsUri(switchId), &dto::fromJson<dto::Switch>);
    co_return co_await std::move(read);
}

QCoro::Task<> DeviceRestApi::deleteSwitch(QString switchId)
{
    auto sent = delete_(rest_uri::switchDeleteUri(switchId));
    co_await std::move(sent);
}

// The decoder is the type's own fromJson, not the generic dto::fromJson of the other lists. The
// query asks for the children together with the interfaces, so one request covers them all.
QCoro::Task<dto::DaliDeviceInformationList> DeviceRestApi::getDaliDeviceInformationList(
    QSet<int> codesIgnoredByMonitoring)
{
    return getInWorker<dto::DaliDeviceInformationList>(
        QStringLiteral("rest/mods/dali/interfaces?showChildren"), &dto::DaliDeviceInformationList::fromJson,
        std::move(codesIgnoredByMonitoring));
}

// The path must come without a query, since "?showChildren" is appended to it: "rest/a" is
// requested as "rest/a?showChildren".
QCoro::Task<dto::Json> DeviceRestApi::getSubtree(QString path)
{
    // The path is captured by value because this function is no coroutine: its parameter is gone
    // once the task is returned, while the reader may run later. A capture by reference would
    // dangle.
    const std::function<dto::Json(const dto::Json&)> reader
        = [path](const dto::Json& answer) { return configuration_map::fromSubtreeAnswer(answer, path); };
    return getInWorker<dto::Json>(path + QStringLiteral("?showChildren"), reader);
}

// The co_return makes this a coroutine, so the caller gets a finished task it can await like that
// of a client that does refill something.
QCoro::Task<> DeviceRestApi::refillSensorsAndSwitches()
{
    co_return;
}

} // namespace infra
