/*
 * Serves sensor groups from a list cache and a per-id cache, loading through the plain client and
 * dropping entries after writes. Which cache a write drops depends on what it changes: creation
 * affects the list, membership changes affect one group, and deletion affects both. Separate
 * invalidation methods let outside code drop the same entries without a write, and a bulk fill
 * replaces them from a configuration map.
 */
#include "infrastructure/rest_api/cached_rest_api/cached_sensor_group_rest_api.h"

#include "infrastructure/rest_api/cached_rest_api/cached_write.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"

namespace infra {

CachedSensorGroupRestApi::CachedSensorGroupRestApi(std::shared_ptr<ISensorGroupRestApi> restApi)
    : m_restApi(std::move(restApi))
{
}

QCoro::Task<dto::SensorGroupList> CachedSensorGroupRestApi::getSensorGroupList()
{
    return m_caches->sensorGroupList.get([api = m_restApi] { return api->getSensorGroupList(); }).value();
}

// The id is passed next to the loader, which receives it back as its argument; the loader itself
// captures only the plain client.
QCoro::Task<dto::SensorGroup> CachedSensorGroupRestApi::getSensorGroup(QString sensorGroupId)
{
    return m_caches->sensorGroup
        .get([api = m_restApi](const QString& id) { return api->getSensorGroup(id); }, sensorGroupId)
        .value();
}

QCoro::Task<QString> CachedSensorGroupRestApi::createSensorGroup(QString name, QString type)
{
    return cached_write::createdThenDrop<Caches>(m_caches, m_restApi->createSensorGroup(name, type),
        [](Caches& caches) { caches.sensorGroupList.invalidate(); });
}

// Both caches are dropped even if the request throws, because the group may be gone on the
// controller all the same.
QCoro::Task<> CachedSensorGroupRestApi::deleteSensorGroup(QString sensorGroupId)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->deleteSensorGroup(sensorGroupId), [sensorGroupId](Caches& caches) {
            caches.sensorGroup.invalidateById(sensorGroupId);
            caches.sensorGroupList.invalidate();
        });
}

// Changes the content of one group only, so the list stays cached.
QCoro::Task<> CachedSensorGroupRestApi::addSensorToSensorGroup(QString sensorId, QString sensorGroupId)
{
    return cached_write::thenDrop<Caches>(m_caches,
        m_restApi->addSensorToSensorGroup(sensorId, sensorGroupId),
        [sensorGroupId](Caches& caches) { caches.sensorGroup.invalidateById(sensorGroupId); });
}

QCoro::Task<> CachedSensorGroupRestApi::removeSensorFromSensorGroup(QString sensorId, QString sensorGroupId)
{
    return cached_write::thenDrop<Caches>(m_caches,
        m_restApi->removeSensorFromSensorGroup(sensorId, sensorGroupId),
        [sensorGroupId](Caches& caches) { caches.sensorGroup.invalidateById(sensorGroupId); });
}

// Leaves the list alone; call invalidateList as well when the set of groups has changed. An empty
// set does nothing and does not mean every group.
void CachedSensorGroupRestApi::invalidateIds(foundation::OrderedSet<QString> sensorGroupIds)
{
    for (const QString& sensorGroupId : sensorGroupIds)
        m_caches->sensorGroup.invalidateById(sensorGroupId);
}

void CachedSensorGroupRestApi::invalidateList()
{
    m_caches->sensorGroupList.invalidate();
}

void CachedSensorGroupRestApi::invalidateAll()
{
    m_caches->sensorGroupList.invalidate();
    m_caches->sensorGroup.invalidate();
}

// Reads the list first, then one object per listed group; requiredObject throws if any of them is
// absent.
CacheFill CachedSensorGroupRestApi::readShowChildren(const ConfigurationEntries& configuration) const
{
    return CacheFill::read([caches = m_caches, &configuration](CacheFill& fill) {
        auto list = dto::fromJson<dto::SensorGroupList>(configuration_map::requiredObject(
            configuration, QStringLiteral("rest/devices/controls/sensors/groups")));
        fill.then([caches, list] { caches->sensorGroupList.set(list); });
        QHash<QString, dto::SensorGroup> groups;
        for (const dto::SensorGroup& group : std::as_const(list.groups)) {
            // A single visit fetches both fields, so each alternative of the variant must provide
            // `id` and `url` with the same types. The pair holds copies, not references into the
            // list.
            const auto [id, url]
                = std::visit([](const auto& variant) { return std::pair(variant.id, variant.url); }, group);
            groups.insert(
                id, dto::fromJson<dto::SensorGroup>(configuration_map::requiredObject(configuration, url)));
        }
        // Replaces the whole per-id cache in one step, so groups that are no longer listed do not
        // linger.
        fill.then([caches, entries = MultipleDtoCache<dto::SensorGroup>::finishedEntries(std::move(groups))] {
            caches->sensorGroup.replaceAll(entries);
        });
    });
}

} // namespace infra
