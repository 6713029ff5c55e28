/*
 * Declares a caching sensor-group client that stands in for the plain one behind the same
 * interface. Besides reads and writes it lets outside code invalidate chosen groups, the list, or
 * everything, and fill both caches from a configuration map.
 */
#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/cached_rest_api/multiple_dto_cache.h"
#include "infrastructure/rest_api/cached_rest_api/single_dto_cache.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"

#include <memory>

namespace infra {

// The sensor-group client the rest of the system sees.
class CachedSensorGroupRestApi : public ISensorGroupRestApi, public ICachableApi
{
public:
    explicit CachedSensorGroupRestApi(std::shared_ptr<ISensorGroupRestApi> restApi);

    QCoro::Task<dto::SensorGroupList> getSensorGroupList() override;
    QCoro::Task<dto::SensorGroup> getSensorGroup(QString sensorGroupId) override;
    QCoro::Task<QString> createSensorGroup(QString name, QString type) override;
    QCoro::Task<> deleteSensorGroup(QString sensorGroupId) override;
    QCoro::Task<> addSensorToSensorGroup(QString sensorId, QString sensorGroupId) override;
    QCoro::Task<> removeSensorFromSensorGroup(QString sensorId, QString sensorGroupId) override;

    void invalidateIds(foundation::OrderedSet<QString> sensorGroupIds) override;
    void invalidateList() override;
    void invalidateAll() override;
    CacheFill readShowChildren(const ConfigurationEntries& configuration) const override;

private:
    // The two caches are invalidated independently: dropping a group does not drop the list, so
    // code that changes both must drop both.
    struct Caches
    {
        SingleDtoCache<dto::SensorGroupList> sensorGroupList;
        MultipleDtoCache<dto::SensorGroup> sensorGroup;
    };

    std::shared_ptr<ISensorGroupRestApi> m_restApi;
    // Shared with running write tasks and fill steps, which may outlive this client.
    std::shared_ptr<Caches> m_caches = std::make_shared<Caches>();
};

} // namespace infra
