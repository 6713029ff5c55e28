/*
 * Puts caches in front of a device API. Cached reads hand their cache a function that fetches from
 * the API, and writes that change a cached value go to the API and then drop the entries
 * concerned. All caches sit in one shared object, to which writes and fills hold their own
 * references, so they can outlast the client. The caches are filled in bulk from the whole
 * configuration, or from the subtrees of sensors and switches; both ways first turn JSON into
 * storing steps and run these afterwards. Lists and details are cached apart, so a deletion has to
 * drop both.
 */
#include "infrastructure/rest_api/cached_rest_api/cached_device_rest_api.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/pool_thread_release.h"
#include "infrastructure/rest_api/cached_rest_api/cached_write.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "misc/logger.h"

#include <QtConcurrent/QtConcurrentMap>

namespace infra {
namespace {

// Sent with every identify request of this client, whatever duration its caller passes.
constexpr std::chrono::seconds identifyDuration { 30 };

// These paths are requested as subtrees, and readSensors and readSwitches look up the same paths
// inside the answer.
const QString sensorsPath = QStringLiteral("rest/devices/controls/sensors");
const QString switchesPath = QStringLiteral("rest/devices/controls/switches");

// The id is captured by value because the predicate is handed to the cache and must not refer to
// the argument of the call that made it.
template <typename Device> std::function<bool(const Device&)> ofInterface(const QString& interfaceId)
{
    return [interfaceId](const Device& device) { return device.interfaceId() == interfaceId; };
}

// A switch without technology information belongs to no interface and so never matches.
bool switchOfInterface(const dto::Switch& device, const QString& interfaceId)
{
    return device.technologyInfo && device.technologyInfo->interfaceId == interfaceId;
}

} // namespace

CachedDeviceRestApi::CachedDeviceRestApi(std::shared_ptr<IDeviceRestApi> restApi)
    : m_restApi(std::move(restApi))
{
}

QCoro::Task<dto::LightList> CachedDeviceRestApi::getLightList()
{
    // The fetch function captures the API pointer instead of `this`, so a fetch under way does not
    // need the client; the reads below do the same.
    return m_caches->lightList.get([api = m_restApi] { return api->getLightList(); }).value();
}

QCoro::Task<dto::Light> CachedDeviceRestApi::getLightDetails(QString lightId)
{
    return m_caches->lightDetails
        .get([api = m_restApi](const QString& id) { return api->getLightDetails(id); }, lightId)
        .value();
}

QCoro::Task<dto::LightParameterOnOff> CachedDeviceRestApi::getLightOnOffState(QString lightId)
{
    return m_caches->lightOnOff
        .get([api = m_restApi](const QString& id) { return api->getLightOnOffState(id); }, lightId)
        .value();
}

QCoro::Task<dto::LightParameterLevelControl> CachedDeviceRestApi::getLightLevelControlState(QString lightId)
{
    return m_caches->lightLevelControl
        .get([api = m_restApi](const QString& id) { return api->getLightLevelControlState(id); }, lightId)
        .value();
}

QCoro::Task<dto::SensorList> CachedDeviceRestApi::getSensorList()
{
    return m_caches->sensorList.get([api = m_restApi] { return api->getSensorList(); }).value();
}

QCoro::Task<dto::Sensor> CachedDeviceRestApi::getSensorDetails(QString sensorId)
{
    return m_caches->sensorDetails
        .get([api = m_restApi](const QString& id) { return api->getSensorDetails(id); }, sensorId)
        .value();
}

QCoro::Task<bool> CachedDeviceRestApi::getSensorMotionDetection(QString sensorId)
{
    return m_caches->sensorMotionDetection
        .get([api = m_restApi](const QString& id) { return api->getSensorMotionDetection(id); }, sensorId)
        .value();
}

QCoro::Task<dto::SensorExtendedTechnologyInfo> CachedDeviceRestApi::getSensorExtendedTechnologyInfo(
    QString path, QSet<int> codesIgnoredByMonitoring)
{
    // The path alone is the cache key. The ignored codes travel with the fetch and play no part in
    // finding an entry.
    const auto fetch = [api = m_restApi, codesIgnoredByMonitoring](const QString& key) {
        return api->getSensorExtendedTechnologyInfo(key, codesIgnoredByMonitoring);
    };
    return m_caches->sensorExtendedTechnologyInfo.get(fetch, path).value();
}

QCoro::Task<dto::SwitchList> CachedDeviceRestApi::getSwitchList()
{
    return m_caches->switchList.get([api = m_restApi] { return api->getSwitchList(); }).value();
}

QCoro::Task<dto::Switch> CachedDeviceRestApi::getSwitchDetails(QString switchId)
{
    return m_caches->switchDetails
        .get([api = m_restApi](const QString& id) { return api->getSwitchDetails(id); }, switchId)
        .value();
}

QCoro::Task<dto::DaliDeviceInformationList> CachedDeviceRestApi::getDaliDeviceInformationList(
    QSet<int> codesIgnoredByMonitoring)
{
    const auto fetch = [api = m_restApi, codesIgnoredByMonitoring] {
        return api->getDaliDeviceInformationList(codesIgnoredByMonitoring);
    };
    return m_caches->daliDeviceInformationList.get(fetch).value();
}

// Not cached: the request goes straight to the API.
QCoro::Task<dto::Json> CachedDeviceRestApi::getSubtree(QString path)
{
    return m_restApi->getSubtree(std::move(path));
}

QCoro::Task<> CachedDeviceRestApi::putLightOnState(QString lightId, bool on)
{
    // The drop reaches the caches through its parameter and keeps a copy of the id, so it needs
    // nothing of this client once the write is under way. Only the on-off state of this one light
    // is dropped.
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->putLightOnState(lightId, on),
        [lightId](Caches& caches) { caches.lightOnOff.invalidateById(lightId); });
}

QCoro::Task<> CachedDeviceRestApi::putLightBrightness(QString lightId, int level)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->putLightBrightness(lightId, level),
        [lightId](Caches& caches) { caches.lightLevelControl.invalidateById(lightId); });
}

// The duration parameter is unnamed because it is not used; the fixed one is sent instead. No
// cache holds the identify state, so nothing is dropped.
QCoro::Task<> CachedDeviceRestApi::putLightIdentify(QString lightId, bool identify, std::chrono::seconds)
{
    return m_restApi->putLightIdentify(lightId, identify, identifyDuration);
}

QCoro::Task<> CachedDeviceRestApi::putBasicSensorIdentify(
    QString sensorId, bool identify, std::chrono::seconds)
{
    return m_restApi->putBasicSensorIdentify(sensorId, identify, identifyDuration);
}

// The details of this sensor are dropped, while the cached sensor list stays.
QCoro::Task<> CachedDeviceRestApi::setSensorTags(QString sensorId, QList<QString> tagStrings)
{
    return cached_write::thenDrop<Caches>(m_caches, m_restApi->setSensorTags(sensorId, std::move(tagStrings)),
        [sensorId](Caches& caches) { caches.sensorDetails.invalidateById(sensorId); });
}

QCoro::Task<> CachedDeviceRestApi::deleteLight(QString lightId)
{
    // Both have to go: the details would still answer for the deleted light, and the list would
    // still name it.
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->deleteLight(lightId), [lightId](Caches& caches) {
            caches.lightDetails.invalidateById(lightId);
            caches.lightList.invalidate();
        });
}

QCoro::Task<> CachedDeviceRestApi::deleteSensor(QString sensorId)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->deleteSensor(sensorId), [sensorId](Caches& caches) {
            caches.sensorDetails.invalidateById(sensorId);
            caches.sensorList.invalidate();
        });
}

QCoro::Task<> CachedDeviceRestApi::deleteSwitch(QString switchId)
{
    return cached_write::thenDrop<Caches>(
        m_caches, m_restApi->deleteSwitch(switchId), [switchId](Caches& caches) {
            caches.switchDetails.invalidateById(switchId);
            caches.switchList.invalidate();
        });
}

// Drops the same two entries as deleteLight, but sends no request.
void CachedDeviceRestApi::invalidateLight(QString lightId)
{
    m_caches->lightDetails.invalidateById(lightId);
    m_caches->lightList.invalidate();
}

void CachedDeviceRestApi::invalidateSensor(QString sensorId)
{
    m_caches->sensorDetails.invalidateById(sensorId);
    m_caches->sensorList.invalidate();
}

void CachedDeviceRestApi::invalidateSwitch(QString switchId)
{
    m_caches->switchDetails.invalidateById(switchId);
    m_caches->switchList.invalidate();
}

// Narrower than invalidateSwitch: the cached switch list stays valid.
void CachedDeviceRestApi::invalidateSwitchesCache(QString switchId)
{
    m_caches->switchDetails.invalidateById(switchId);
}

void CachedDeviceRestApi::invalidateSensorMotionDetectionCache(QString sensorId)
{
    m_caches->sensorMotionDetection.invalidateById(sensorId);
}

// Drops the lists only; records cached by id survive and go on answering detail reads.
void CachedDeviceRestApi::invalidateList()
{
    m_caches->sensorList.invalidate();
    m_caches->switchList.invalidate();
    m_caches->lightList.invalidate();
    m_caches->daliDeviceInformationList.invalidate();
}

// Covers the lists and the state values. The details and the extended technology information are
// left out on purpose of the two callers: one drops details by interface, the other drops
// everything.
void CachedDeviceRestApi::Caches::invalidateGeneral()
{
    lightList.invalidate();
    lightOnOff.invalidate();
    lightLevelControl.invalidate();
    sensorList.invalidate();
    sensorMotionDetection.invalidate();
    switchList.invalidate();
    daliDeviceInformationList.invalidate();
}

// The on-off, level and motion states and the extended technology information are not counted, so
// a change to one of them does not show in this sum.
quint64 CachedDeviceRestApi::Caches::changes() const
{
    return lightList.changes() + lightDetails.changes() + sensorList.changes() + sensorDetails.changes()
        + switchList.changes() + switchDetails.changes() + daliDeviceInformationList.changes();
}

std::optional<quint64> CachedDeviceRestApi::changes() const
{
    return m_caches->changes();
}

void CachedDeviceRestApi::invalidateByDeviceInterfaceId(QString interfaceId)
{
    m_caches->invalidateGeneral();
    // The interface is known only from the record itself, so each cached detail is tested, and
    // those of devices on other interfaces stay.
    m_caches->sensorDetails.invalidateWhenFinished(ofInterface<dto::Sensor>(interfaceId));
    m_caches->switchDetails.invalidateWhenFinished(
        [interfaceId](const dto::Switch& device) { return switchOfInterface(device, interfaceId); });
    m_caches->lightDetails.invalidateWhenFinished(ofInterface<dto::Light>(interfaceId));
}

// Together with the general part this empties each cache of the client; a newly added cache has to
// be dropped in one of the two places.
void CachedDeviceRestApi::invalidateAll()
{
    m_caches->invalidateGeneral();
    m_caches->sensorDetails.invalidate();
    m_caches->sensorExtendedTechnologyInfo.invalidate();
    m_caches->switchDetails.invalidate();
    m_caches->lightDetails.invalidate();
}

QCoro::Task<> CachedDeviceRestApi::refillSensorsAndSwitches()
{
    // Its own references: the client may go away while the reads are under way.
    const auto caches = m_caches;
    const auto restApi = m_restApi;
    // A failure is logged inside refillFromSubtree and does not come out of it, so the switches
    // are refilled even when the sensors could not be.
    auto sensors = refillFromSubtree(caches, restApi, sensorsPath, &Caches::readSensors);
    co_await std::move(sensors);
    auto switches = refillFromSubtree(caches, restApi, switchesPath, &Caches::readSwitches);
    co_await std::move(switches);
}

QCoro::Task<> CachedDeviceRestApi::refillFromSubtree(
    std::shared_ptr<Caches> caches, std::shared_ptr<IDeviceRestApi> restApi, QString path, FillReader read)
{
    auto reading = foundation::attempt(restApi->getSubtree(path));
    const foundation::Attempt<dto::Json> subtree = co_await std::move(reading);
    // Null when the subtree was read; the storing below may still set it.
    std::exception_ptr failure = subtree.error;
    if (!subtree.failed()) {
        const ConfigurationEntries entries(*subtree.value);
        // The reader runs to its end within this call, so it may refer to local variables. The
        // steps it adds run later and therefore hold the caches by shared pointer and their data
        // by value.
        const CacheFill fill
            = CacheFill::read([&caches, &entries, read](CacheFill& steps) { read(caches, entries, steps); });
        auto storing
            = foundation::attempt(CacheFill::storeInSlices(fill, std::make_shared<foundation::TimeSlice>()));
        // Holds either what a step threw or what ended the reading early. The steps that ran
        // before it have already stored their entries, and these stay.
        failure = (co_await std::move(storing)).error;
    }
    // The failure ends here as a warning, since a refill only saves later requests: what it did
    // not store is fetched when it is asked for.
    if (failure) {
        foundation::log(QStringLiteral("Reading ") + path
                + QStringLiteral(" with its children failed, its records are read one by one: ")
                + foundation::exceptionText(failure),
            foundation::LogLevel::warning, ApiUtils::logSection);
    }
}

void CachedDeviceRestApi::Caches::readLights(
    const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration, CacheFill& fill)
{
    auto list = dto::fromJson<dto::LightList>(
        configuration_map::requiredObject(configuration, QStringLiteral("rest/devices/lights")));
    // Added before any record is decoded, so the list is stored even when a light further down
    // turns out to be malformed.
    fill.then([caches, list] { caches->lightList.set(list); });
    // Thousands of lights: each record is moved in, not copied, into a table sized once.
    QHash<QString, dto::Light> lights;
    lights.reserve(list.devices.size());
    // The step above shares this list's data, and a non-const loop would make Qt detach and copy
    // it.
    for (const dto::Light& light : std::as_const(list.devices)) {
        lights.emplace(light.id,
            dto::fromJson<dto::Light>(
                configuration_map::requiredObject(configuration, light.url.value_or(QString()))));
    }
    // One step replaces the whole table, and it is added only after every light was decoded. A
    // single bad record therefore leaves the cached details as they were.
    fill.then([caches, entries = MultipleDtoCache<dto::Light>::finishedEntries(std::move(lights))] {
        caches->lightDetails.replaceAll(entries);
    });
}

// Each sensor is stored on its own, so the sensors read before a malformed one stay. A record or extended
// information the answer leaves out (the controller could not read it) is left to its own read: it ends
// neither this fill nor the switches' and lines' after it.
void CachedDeviceRestApi::Caches::readSensors(
    const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration, CacheFill& fill)
{
    auto list = dto::fromJson<dto::SensorList>(
        configuration_map::requiredObject(configuration, QStringLiteral("rest/devices/controls/sensors")));
    // As with the lights, the list comes first and survives a failure in the records.
    fill.then([caches, list] { caches->sensorList.set(list); });
    for (const dto::Sensor& listed : list.devices()) {
        const dto::Json* record
            = configuration_map::optionalObject(configuration, listed.url.value_or(QString()));
        if (!record)
            continue;
        const dto::Json& object = *record;
        auto sensor = dto::fromJson<dto::Sensor>(object);
        // Taken before `sensor` is moved into the step below. The path serves twice: to find the
        // information in the configuration and as its cache key, the same key
        // getSensorExtendedTechnologyInfo uses.
        const QString techPath
            = sensor.technologyInfo ? sensor.technologyInfo->url.value_or(QString()) : QString();
        // Stored under the id from the list, which is the one callers ask with.
        fill.then(
            [caches, id = listed.id, sensor = std::move(sensor)] { caches->sensorDetails.put(id, sensor); });
        // Not every sensor has this field, and its absence is no error. A value of another type
        // ends the reading, but this sensor's details are already among the steps and are kept.
        const auto motion = object.find("motionDetected");
        if (motion != object.end()) {
            if (!motion->is_boolean())
                throw dto::JsonTypeError("\"motionDetected\" is not a bool");
            fill.then([caches, id = listed.id, detected = motion->get<bool>()] {
                caches->sensorMotionDetection.put(id, detected);
            });
        }
        const dto::Json* extended
            = techPath.isEmpty() ? nullptr : configuration_map::optionalObject(configuration, techPath);
        // Decoded here, in the reading, so that the step has only to store the result.
        if (extended) {
            fill.then([caches, techPath, info = dto::fromJson<dto::SensorExtendedTechnologyInfo>(*extended)] {
                caches->sensorExtendedTechnologyInfo.put(techPath, info);
            });
        }
    }
}

// Works like readLights, not like readSensors: a listed switch whose record is missing or
// malformed ends the reading, and no switch details are stored, only the list.
void CachedDeviceRestApi::Caches::readSwitches(
    const std::shared_ptr<Caches>& caches, const ConfigurationEntries& configuration, CacheFill& fill)
{
    auto list = dto::fromJson<dto::SwitchList>(
        configuration_map::requiredObject(configuration, QStringLiteral("rest/devices/controls/switches")));
    fill.then([caches, list] { caches->switchList.set(list); });
    QHash<QString, dto::Switch> switches;
    for (const dto::Switch& listed : std::as_const(list.devices))
        switches.insert(listed.id,
            dto::fromJson<dto::Switch>(configuration_map::requiredObject(configuration, listed.url)));
    fill.then([caches, entries = MultipleDtoCache<dto::Switch>::finishedEntries(std::move(switches))] {
        caches->switchDetails.replaceAll(entries);
    });
}

CacheFill CachedDeviceRestApi::readShowChildren(const ConfigurationEntries& configuration) const
{
    // The largest client of the whole configuration: its parts are read side by side, as the clients are.
    const auto caches = m_caches;
    // The order matters when a part ends early: if the second one, the sensors, stops at a bad
    // record, the lights and the sensors read so far are stored, while the switches and the DALI
    // information are left out although they were read.
    const QList<CacheFill::Reader> parts {
        [caches, &configuration](CacheFill& fill) { Caches::readLights(caches, configuration, fill); },
        [caches, &configuration](CacheFill& fill) { Caches::readSensors(caches, configuration, fill); },
        [caches, &configuration](CacheFill& fill) { Caches::readSwitches(caches, configuration, fill); },
        [caches, &configuration](CacheFill& fill) {
            // The capture is evaluated while reading, so the decoding happens in the worker and
            // the step only sets the result. It takes the whole configuration, not one path of it.
            fill.then([caches, information = dto::DaliDeviceInformationList::fromJson(configuration.json())] {
                caches->daliDeviceInformationList.set(information);
            });
        },
    };
    // Has to be created before the blocking call and live until that call returns, because the
    // wait for the parts takes place inside it.
    const foundation::PoolThreadRelease waiting;
    // The call returns only when all parts are done, which is why they may hold `configuration` by
    // reference. Results keep the order of `parts`, and CacheFill::read catches what a reader
    // throws, so no exception crosses the worker threads.
    return CacheFill::joined(QtConcurrent::blockingMapped<QList<CacheFill>>(parts, &CacheFill::read));
}

} // namespace infra
