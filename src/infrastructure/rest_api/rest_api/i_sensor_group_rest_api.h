#pragma once

#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group_list.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace infra {

// The controller's sensor groups, "rest/devices/controls/sensors/groups".
class ISensorGroupRestApi
{
public:
    virtual ~ISensorGroupRestApi() = default;

    virtual QCoro::Task<dto::SensorGroupList> getSensorGroupList() = 0;
    virtual QCoro::Task<dto::SensorGroup> getSensorGroup(QString sensorGroupId) = 0;
    // `type` is "lightsensorgroup", "motionsensorgroup" or "default"; the new group's id.
    virtual QCoro::Task<QString> createSensorGroup(QString name, QString type) = 0;
    virtual QCoro::Task<> deleteSensorGroup(QString sensorGroupId) = 0;
    virtual QCoro::Task<> addSensorToSensorGroup(QString sensorId, QString sensorGroupId) = 0;
    virtual QCoro::Task<> removeSensorFromSensorGroup(QString sensorId, QString sensorGroupId) = 0;

    // Cache operations: nothing in the plain client.
    virtual void invalidateIds(foundation::OrderedSet<QString> sensorGroupIds) = 0;
    virtual void invalidateList() = 0;
    virtual void invalidateAll() = 0;
};

} // namespace infra
