#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"

namespace infra {

// The plain sensor-group client: one request per operation, no state.
class SensorGroupRestApi : public ISensorGroupRestApi, private BaseRestApi
{
public:
    SensorGroupRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::SensorGroupList> getSensorGroupList() override;
    QCoro::Task<dto::SensorGroup> getSensorGroup(QString sensorGroupId) override;
    QCoro::Task<QString> createSensorGroup(QString name, QString type) override;
    QCoro::Task<> deleteSensorGroup(QString sensorGroupId) override;
    QCoro::Task<> addSensorToSensorGroup(QString sensorId, QString sensorGroupId) override;
    QCoro::Task<> removeSensorFromSensorGroup(QString sensorId, QString sensorGroupId) override;

    void invalidateIds(foundation::OrderedSet<QString>) override { }
    void invalidateList() override { }
    void invalidateAll() override { }
};

} // namespace infra
