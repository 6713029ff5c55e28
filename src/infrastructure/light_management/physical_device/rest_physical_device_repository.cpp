#include "infrastructure/light_management/physical_device/rest_physical_device_repository.h"

#include "infrastructure/light_management/logical_device/rest_light_repository.h"
#include "infrastructure/light_management/physical_device/or_empty_on_domain_error.h"

#include "foundation/async/time_slice.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace infra {
namespace {

using domain::PhysicalDevice;
using domain::PhysicalDeviceSet;
using Information = dto::DaliDeviceInformationList;

// What building a physical device takes from one logical device record of any kind.
struct LogicalRecord
{
    QString id {};
    QString name {};
    // The physical device's id; empty for a record that belongs to none.
    QString key {};
    std::optional<QString> interfaceId {};
    QString location {};
    QString technologyUrl {};
    std::optional<QString> gtin {};
    std::optional<QString> manufacturer {};
    std::optional<QString> productName {};
    std::optional<QString> userDescription {};
};

LogicalRecord recordOf(const dto::Light& light)
{
    LogicalRecord record { .id = light.id, .name = light.name.value_or(QString()) };
    if (light.technologyInfo) {
        record.key = light.technologyInfo->url;
        record.interfaceId = light.technologyInfo->interfaceId;
        record.location = light.technologyInfo->location;
        record.technologyUrl = light.technologyInfo->url;
    }
    return record;
}

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

LogicalRecord recordOf(const dto::Sensor& sensor)
{
    LogicalRecord record { .id = sensor.id, .name = sensor.name.value_or(QString()) };
    if (sensor.technologyInfo) {
        const dto::SensorTechnologyInfo& info = *sensor.technologyInfo;
        record.key = nonEmpty(info.extendedDeviceId).value_or(info.url.value_or(QString()));
        record.interfaceId = info.interfaceId;
        record.location = info.location.value_or(QString());
        record.technologyUrl = info.url.value_or(QString());
    }
    if (sensor.deviceInformation) {
        record.gtin = sensor.deviceInformation->gtin;
        record.manufacturer = sensor.deviceInformation->manufacturerName;
        record.productName = sensor.deviceInformation->productName;
    }
    record.userDescription = sensor.userDescription();
    return record;
}

// A push-button without a technology URL is hardware of its own: unrelated push-buttons never merge.
LogicalRecord recordOf(const dto::Switch& pushButton)
{
    LogicalRecord record {
        .id = pushButton.id, .name = pushButton.name.value_or(QString()), .key = pushButton.id
    };
    if (pushButton.technologyInfo) {
        const dto::SwitchTechnologyInfo& info = *pushButton.technologyInfo;
        if (!info.url.isEmpty())
            record.key = info.url;
        record.interfaceId = info.interfaceId;
        record.location = info.location;
        record.technologyUrl = info.url;
    }
    if (pushButton.deviceInformation) {
        record.gtin = pushButton.deviceInformation->gtin;
        record.manufacturer = pushButton.deviceInformation->manufacturerName;
        record.productName = pushButton.deviceInformation->productName;
    }
    return record;
}

domain::DeviceLocation locationOf(const QString& location)
{
    if (location == u"Internal")
        return domain::DeviceLocation::internal;
    if (location == u"External")
        return domain::DeviceLocation::external;
    return domain::DeviceLocation::unknown;
}

// The controller's own button names no line; its URL ends in the line's id followed by "button".
QString interfaceIdOf(const LogicalRecord& first, domain::DeviceType type)
{
    if (first.interfaceId)
        return *first.interfaceId;
    if (type == domain::DeviceType::basicSwitch && first.name == u"button" && first.location == u"Internal"
        && !first.technologyUrl.isEmpty())
        return first.technologyUrl.section(u'/', -2, -2);
    return QString();
}

void applyStatus(PhysicalDevice::Fields& fields, const Information& information, const QString& firstId)
{
    const std::optional<dto::DaliDeviceInformation> found = information.deviceInformations().value(firstId);
    if (!found)
        return;
    if (!found->deviceIsReachable)
        fields.status = domain::DeviceStatus::unreachable;
    else if (found->lampFailure.value_or(false))
        fields.status = domain::DeviceStatus::lampFailure;
    fields.daliAddress = QString::number(found->daliAddress.address);
}

domain::PhysicalDeviceValue buildDevice(
    QString key, QList<LogicalRecord> records, domain::DeviceType type, const Information& information)
{
    std::ranges::sort(records, [](const LogicalRecord& a, const LogicalRecord& b) { return a.id < b.id; });
    const LogicalRecord& first = records.first();
    PhysicalDevice::Fields fields;
    fields.id = std::move(key);
    fields.deviceName = first.name.trimmed();
    fields.deviceType = type;
    for (const LogicalRecord& record : records)
        fields.logicalDeviceIds.insert(record.id);
    fields.deviceInterfaceId = interfaceIdOf(first, type);
    fields.location = locationOf(first.location);
    if (type != domain::DeviceType::light) {
        fields.productId = first.gtin;
        fields.manufacturer = first.manufacturer;
        fields.productName = first.productName;
    }
    if (type == domain::DeviceType::basicSensor)
        fields.userDescription = first.userDescription;
    applyStatus(fields, information, first.id);
    return PhysicalDevice(std::move(fields));
}

// Files the record under its physical key; a record that belongs to none is left out.
void addByKey(foundation::OrderedMap<QString, QList<LogicalRecord>>& grouped, const LogicalRecord& record)
{
    if (record.key.isEmpty())
        return;
    if (QList<LogicalRecord>* group = grouped.find(record.key))
        group->append(record);
    else
        grouped.insert(record.key, { record });
}

// One device per physical key, in the order the keys first occur. Grouping and building thousands of
// lights take long enough to give the event loop its turn in between.
QCoro::Task<PhysicalDeviceSet> buildDevices(
    QList<LogicalRecord> records, domain::DeviceType type, std::shared_ptr<const Information> information)
{
    foundation::TimeSlice slice;
    foundation::OrderedMap<QString, QList<LogicalRecord>> grouped;
    for (const LogicalRecord& record : records) {
        addByKey(grouped, record);
        co_await slice.pause();
    }
    PhysicalDeviceSet devices;
    for (const auto& [key, group] : grouped) {
        devices.insert(buildDevice(key, group, type, *information));
        co_await slice.pause();
    }
    co_return devices;
}

// Every record, or those of the wanted ids.
template <typename Record>
QList<Record> wanted(RecordPositions<Record>& positions, const QList<Record>& records,
    const std::optional<foundation::OrderedSet<QString>>& ids)
{
    return ids ? positions.pick(records, *ids) : records;
}

void appendAll(PhysicalDeviceSet& target, const PhysicalDeviceSet& more)
{
    for (const domain::PhysicalDeviceValue& device : more)
        target.insert(device);
}

template <typename Record> QList<LogicalRecord> recordsOf(const QList<Record>& records)
{
    QList<LogicalRecord> converted;
    for (const Record& record : records)
        converted.append(recordOf(record));
    return converted;
}

// How many different texts there are.
int distinctUrls(const QList<QString>& urls)
{
    return int(QSet<QString>(urls.begin(), urls.end()).size());
}

QString firstSorted(const foundation::OrderedSet<QString>& ids)
{
    return *std::ranges::min_element(ids);
}

} // namespace

RestPhysicalDeviceRepository::RestPhysicalDeviceRepository(std::shared_ptr<IDeviceRestApi> deviceApi)
    : m_deviceApi(std::move(deviceApi))
{
}

QCoro::Task<std::shared_ptr<const RestPhysicalDeviceRepository::Built>>
RestPhysicalDeviceRepository::current()
{
    auto self = shared_from_this();
    // Counted before the reads: a record dropped or replaced while they run builds the devices again next
    // time.
    const std::optional<quint64> changes = self->m_deviceApi->changes();
    if (changes && self->m_built && self->m_built->changes == *changes) {
        // A copy: QCoro 0.8's co_return moves from a member it is given.
        std::shared_ptr<const Built> kept = self->m_built;
        co_return kept;
    }
    auto reading = self->readInformationOrNone();
    Information information = co_await std::move(reading);
    auto building = self->build(std::move(information), std::nullopt);
    PhysicalDeviceSet devices = co_await std::move(building);
    auto indexing = withLines(changes.value_or(0), std::move(devices));
    std::shared_ptr<const Built> built = co_await std::move(indexing);
    if (changes)
        self->m_built = built;
    co_return built;
}

// The lines' positions are found in slices: with the devices, they come from a login's load.
QCoro::Task<std::shared_ptr<const RestPhysicalDeviceRepository::Built>>
RestPhysicalDeviceRepository::withLines(quint64 changes, PhysicalDeviceSet devices)
{
    auto built = std::make_shared<Built>(Built { changes, std::move(devices), {} });
    foundation::TimeSlice slice;
    qsizetype position = 0;
    for (const domain::PhysicalDeviceValue& device : built->devices) {
        built->positionsByLine[device->deviceInterfaceId()].append(position++);
        co_await slice.pause();
    }
    co_return built;
}

QCoro::Task<PhysicalDeviceSet> RestPhysicalDeviceRepository::findAll()
{
    auto self = shared_from_this();
    auto reading = self->current();
    const std::shared_ptr<const Built> built = co_await std::move(reading);
    PhysicalDeviceSet devices = built->devices;
    co_return devices;
}

QCoro::Task<PhysicalDeviceSet> RestPhysicalDeviceRepository::findByIds(foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    auto reading = self->m_deviceApi->getDaliDeviceInformationList();
    Information information = co_await std::move(reading);
    auto building = self->build(std::move(information), std::move(ids));
    PhysicalDeviceSet devices = co_await std::move(building);
    co_return devices;
}

QCoro::Task<PhysicalDeviceSet> RestPhysicalDeviceRepository::findByLogicalDeviceIds(
    foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    auto reading = self->findAll();
    const PhysicalDeviceSet all = co_await std::move(reading);
    co_return carrying(all, ids);
}

QCoro::Task<PhysicalDeviceSet> RestPhysicalDeviceRepository::findByDeviceInterfaceId(
    QString deviceInterfaceId)
{
    auto self = shared_from_this();
    auto reading = self->current();
    const std::shared_ptr<const Built> built = co_await std::move(reading);
    const QList<qsizetype> positions = built->positionsByLine.value(deviceInterfaceId);
    PhysicalDeviceSet onLine;
    onLine.reserve(std::size_t(positions.size()));
    for (const qsizetype position : positions)
        onLine.insert(built->devices.values().at(std::size_t(position)));
    co_return onLine;
}

foundation::OrderedSet<QString> RestPhysicalDeviceRepository::getAllLogicalIdsFromPhysicalSensorByLogicalIds(
    const QString& logicalId) const
{
    for (const domain::PhysicalDeviceValue& sensor : m_knownSensors) {
        if (sensor->logicalDeviceIds().contains(logicalId))
            return sensor->logicalDeviceIds();
    }
    foundation::OrderedSet<QString> alone;
    alone.insert(logicalId);
    return alone;
}

QCoro::Task<domain::PhysicalDeviceCount> RestPhysicalDeviceRepository::count()
{
    auto api = m_deviceApi;
    auto lightsRead = api->getLightList();
    const dto::LightList lights = co_await std::move(lightsRead);
    auto sensorsRead = api->getSensorList();
    const dto::SensorList sensors = co_await std::move(sensorsRead);
    auto switchesRead = api->getSwitchList();
    const dto::SwitchList switches = co_await std::move(switchesRead);
    domain::PhysicalDeviceCount count;
    count.lights = int(std::ranges::count_if(
        lights.devices, [](const dto::Light& light) { return !RestLightRepository::isClusterLight(light); }));
    QList<QString> sensorUrls;
    for (const dto::Sensor& sensor : sensors.devices()) {
        const auto& info = sensor.technologyInfo;
        if (!info || info->type != u"ClusterDevice")
            sensorUrls.append(info ? info->url.value_or(QString()) : QString());
    }
    count.sensors = distinctUrls(sensorUrls);
    QList<QString> switchKeys;
    for (const dto::Switch& pushButton : switches.devices)
        switchKeys.append(recordOf(pushButton).key);
    count.switches = distinctUrls(switchKeys);
    co_return count;
}

QCoro::Task<> RestPhysicalDeviceRepository::reload()
{
    auto self = shared_from_this();
    self->m_deviceApi->invalidateAll();
    auto refilling = self->m_deviceApi->refillSensorsAndSwitches();
    co_await std::move(refilling);
    auto reading = self->findAll();
    co_await std::move(reading);
}

QCoro::Task<> RestPhysicalDeviceRepository::deleteDevice(domain::PhysicalDeviceValue device)
{
    auto api = m_deviceApi;
    const foundation::OrderedSet<QString> ids = device->logicalDeviceIds();
    if (ids.isEmpty())
        co_return;
    const QString firstId = firstSorted(ids);
    switch (device->deviceType()) {
    case domain::DeviceType::light: {
        auto deleted = api->deleteLight(firstId);
        co_await std::move(deleted);
        for (const QString& id : ids)
            api->invalidateLight(id);
        break;
    }
    case domain::DeviceType::basicSensor: {
        auto deleted = api->deleteSensor(firstId);
        co_await std::move(deleted);
        for (const QString& id : ids)
            api->invalidateSensor(id);
        break;
    }
    case domain::DeviceType::basicSwitch: {
        auto deleted = api->deleteSwitch(firstId);
        co_await std::move(deleted);
        for (const QString& id : ids)
            api->invalidateSwitch(id);
        break;
    }
    }
}

QCoro::Task<PhysicalDeviceSet> RestPhysicalDeviceRepository::build(
    Information information, std::optional<foundation::OrderedSet<QString>> ids)
{
    auto self = shared_from_this();
    auto api = self->m_deviceApi;
    const auto shared = std::make_shared<const Information>(std::move(information));
    auto lightsRead = api->getLightList();
    const dto::LightList lightList = co_await std::move(lightsRead);
    const QList<dto::Light> wantedLights = wanted(self->m_lightPositions, lightList.devices, ids);
    QList<LogicalRecord> lights;
    lights.reserve(wantedLights.size());
    foundation::TimeSlice slice;
    for (const dto::Light& light : wantedLights) {
        if (!RestLightRepository::isClusterLight(light))
            lights.append(recordOf(light));
        co_await slice.pause();
    }
    auto buildingLights = buildDevices(std::move(lights), domain::DeviceType::light, shared);
    PhysicalDeviceSet devices = co_await std::move(buildingLights);

    auto sensorsRead = api->getSensorList();
    const dto::SensorList sensorList = co_await std::move(sensorsRead);
    QList<dto::Sensor> sensors;
    for (const dto::Sensor& sensor : wanted(self->m_sensorPositions, sensorList.deviceList, ids)) {
        if (dto::SensorList::isBroadcast(sensor))
            continue;
        auto read = api->getSensorDetails(sensor.id);
        sensors.append(co_await std::move(read));
    }
    auto buildingSensors = buildDevices(recordsOf(sensors), domain::DeviceType::basicSensor, shared);
    const PhysicalDeviceSet physicalSensors = co_await std::move(buildingSensors);
    if (!ids)
        self->m_knownSensors = physicalSensors;
    appendAll(devices, physicalSensors);

    auto switchesRead = api->getSwitchList();
    const dto::SwitchList switchList = co_await std::move(switchesRead);
    QList<dto::Switch> switches;
    for (const dto::Switch& pushButton : wanted(self->m_switchPositions, switchList.devices, ids)) {
        auto read = api->getSwitchDetails(pushButton.id);
        switches.append(co_await std::move(read));
    }
    auto buildingSwitches = buildDevices(recordsOf(switches), domain::DeviceType::basicSwitch, shared);
    appendAll(devices, co_await std::move(buildingSwitches));
    co_return devices;
}

QCoro::Task<Information> RestPhysicalDeviceRepository::readInformationOrNone()
{
    return orEmptyOnDomainError(m_deviceApi->getDaliDeviceInformationList(QSet<int> { 401 }),
        QStringLiteral("RestPhysicalDeviceRepository"));
}

} // namespace infra
