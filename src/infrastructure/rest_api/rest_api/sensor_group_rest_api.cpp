#include "infrastructure/rest_api/rest_api/sensor_group_rest_api.h"

#include "infrastructure/rest_api/rest_api/json_body.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

const QString sensorGroupsPath = QStringLiteral("rest/devices/controls/sensors/groups");

} // namespace

SensorGroupRestApi::SensorGroupRestApi(
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : BaseRestApi(std::move(restCaller), std::move(apiUtils))
{
}

QCoro::Task<dto::SensorGroupList> SensorGroupRestApi::getSensorGroupList()
{
    return get<dto::SensorGroupList>(sensorGroupsPath, &dto::fromJson<dto::SensorGroupList>);
}

QCoro::Task<dto::SensorGroup> SensorGroupRestApi::getSensorGroup(QString sensorGroupId)
{
    auto read
        = get<dto::SensorGroup>(rest_uri::sensorGroupUri(sensorGroupId), &dto::fromJson<dto::SensorGroup>);
    co_return co_await std::move(read);
}

QCoro::Task<QString> SensorGroupRestApi::createSensorGroup(QString name, QString type)
{
    return sendAndReceive(sensorGroupsPath, json_body::nameAndType(name, type));
}

QCoro::Task<> SensorGroupRestApi::deleteSensorGroup(QString sensorGroupId)
{
    auto sent = delete_(rest_uri::sensorGroupUri(sensorGroupId));
    co_await std::move(sent);
}

QCoro::Task<> SensorGroupRestApi::addSensorToSensorGroup(QString sensorId, QString sensorGroupId)
{
    auto sent = send(rest_uri::sensorGroupUri(sensorGroupId),
        json_body::path("deviceUrl", u'/' + rest_uri::sensorDetailsUri(sensorId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> SensorGroupRestApi::removeSensorFromSensorGroup(QString sensorId, QString sensorGroupId)
{
    auto sent = delete_(rest_uri::sensorGroupUriForDevice(sensorGroupId, sensorId));
    co_await std::move(sent);
}

} // namespace infra
