#include "infrastructure/light_management/logical_device/rest_logical_device_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/time_slice.h"
#include "foundation/async/time_source.h"
#include "foundation/async/zero_pause.h"
#include "misc/logger.h"

#include <stdexcept>

namespace infra {
namespace {

const QString repositorySection = QStringLiteral("repository");

// Each kind of a large installation's devices takes milliseconds to read from the filled caches: a timer
// between them gives the UI its turn (posted calls would all run in one stretch). The read then goes on in a
// turn of posted calls, whose time its loops' slices count: in a timer turn each slice counts only its own
// time, and the nested loops of one kind's read added up to a long turn.
QCoro::Task<> turnOfItsOwn()
{
    auto timer = foundation::delay(std::chrono::milliseconds(1));
    co_await std::move(timer);
    co_await foundation::zeroPause();
}

template <typename T>
domain::LogicalDeviceRepository::DeviceSet asDevices(const foundation::OrderedSet<T>& devices)
{
    domain::LogicalDeviceRepository::DeviceSet values;
    for (const T& device : devices)
        values.insert(domain::LogicalDeviceValue(device));
    return values;
}

void appendAll(domain::LogicalDeviceRepository::DeviceSet& target,
    const domain::LogicalDeviceRepository::DeviceSet& more)
{
    for (const domain::LogicalDeviceValue& device : more)
        target.insert(device);
}

void removeIdsOf(
    foundation::OrderedSet<QString>& ids, const domain::LogicalDeviceRepository::DeviceSet& found)
{
    for (const domain::LogicalDeviceValue& device : found)
        ids.remove(device->id());
}

void logTypeRead(const char* typeName)
{
    foundation::log(QStringLiteral("LogicalDeviceRepo try getting device of type ") + QLatin1String(typeName),
        foundation::LogLevel::verbose, repositorySection);
}

domain::LogicalDeviceRepository::DeviceSet single(const domain::LogicalDeviceValue& device)
{
    domain::LogicalDeviceRepository::DeviceSet devices;
    devices.insert(device);
    return devices;
}

foundation::OrderedSet<QString> onlyLogicalDeviceId(const QString& id)
{
    foundation::OrderedSet<QString> ids;
    ids.insert(id);
    return ids;
}

} // namespace

RestLogicalDeviceRepository::RestLogicalDeviceRepository(std::shared_ptr<RestLightRepository> lightRepository,
    std::shared_ptr<RestBasicSensorRepository> sensorRepository,
    std::shared_ptr<RestBasicSwitchRepository> switchRepository)
    : m_lightRepository(std::move(lightRepository))
    , m_sensorRepository(std::move(sensorRepository))
    , m_switchRepository(std::move(switchRepository))
{
}

QCoro::Task<RestLogicalDeviceRepository::DeviceSet> RestLogicalDeviceRepository::findAll()
{
    auto self = shared_from_this();
    // Started from a timer, the lights' slice too would count only its own time.
    co_await foundation::zeroPause();
    auto lightsRead = self->m_lightRepository->findAll();
    const auto lights = co_await std::move(lightsRead);
    auto afterLights = turnOfItsOwn();
    co_await std::move(afterLights);
    auto sensorsRead = self->m_sensorRepository->findAll();
    const auto sensors = co_await std::move(sensorsRead);
    auto afterSensors = turnOfItsOwn();
    co_await std::move(afterSensors);
    auto switchesRead = self->m_switchRepository->findAll();
    const auto switches = co_await std::move(switchesRead);
    auto afterSwitches = turnOfItsOwn();
    co_await std::move(afterSwitches);
    // The thousands of devices of a large installation take milliseconds to gather: the event loop gets its
    // turns meanwhile.
    foundation::TimeSlice slice;
    DeviceSet devices;
    for (const domain::Light& light : lights) {
        devices.insert(domain::LogicalDeviceValue(light));
        co_await slice.pause();
    }
    for (const domain::LogicalDeviceValue& sensor : sensors) {
        devices.insert(sensor);
        co_await slice.pause();
    }
    for (const domain::BasicSwitch& basicSwitch : switches) {
        devices.insert(domain::LogicalDeviceValue(basicSwitch));
        co_await slice.pause();
    }
    self->replace(devices);
    co_return devices;
}

QCoro::Task<RestLogicalDeviceRepository::DeviceSet> RestLogicalDeviceRepository::findByIds(
    foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    auto lightsRead = self->m_lightRepository->findByIds(ids);
    DeviceSet found = asDevices(co_await std::move(lightsRead));
    removeIdsOf(ids, found);
    // A line's lights are found among the lights alone: the other lists are not read (or walked) for nothing.
    if (!ids.isEmpty()) {
        auto sensorsRead = self->m_sensorRepository->findByIds(ids);
        const DeviceSet sensors = co_await std::move(sensorsRead);
        removeIdsOf(ids, sensors);
        appendAll(found, sensors);
    }
    if (!ids.isEmpty()) {
        auto switchesRead = self->m_switchRepository->findByIds(ids);
        appendAll(found, asDevices(co_await std::move(switchesRead)));
    }
    self->merge(found);
    co_return found;
}

QCoro::Task<domain::LogicalDeviceValue> RestLogicalDeviceRepository::update(domain::LogicalDeviceValue device)
{
    auto self = shared_from_this();
    const QString id = device->id();
    auto reading = self->findByIds(onlyLogicalDeviceId(id));
    const DeviceSet found = co_await std::move(reading);
    if (found.isEmpty())
        throw domain::DomainErrorException(domain::DomainError::wrongConfiguration,
            QStringLiteral("The controller no longer reports device ") + id);
    const domain::LogicalDeviceValue stored = *found.begin();
    const bool isSwitch = device.is<domain::BasicSwitch>();
    if (stored == device && !isSwitch) {
        self->merge(single(device));
        co_return device;
    }
    auto writing = foundation::attempt(self->applyChangedAttributes(stored, device));
    const foundation::Attempt<domain::LogicalDeviceValue> written = co_await std::move(writing);
    if (written.failed()) {
        if (isSwitch) {
            auto rereading = foundation::attempt(self->findByIds(onlyLogicalDeviceId(id)));
            co_await std::move(rereading);
        }
        std::rethrow_exception(written.error);
    }
    self->merge(single(*written.value));
    co_return *written.value;
}

QCoro::Task<domain::LogicalDeviceValue> RestLogicalDeviceRepository::applyChangedAttributes(
    domain::LogicalDeviceValue stored, domain::LogicalDeviceValue changed)
{
    auto self = shared_from_this();
    foundation::log(QStringLiteral("LogicalDeviceRepo updating device ") + changed->id(),
        foundation::LogLevel::verbose, repositorySection);
    const auto* storedSwitch = stored.as<domain::BasicSwitch>();
    const auto* changedSwitch = changed.as<domain::BasicSwitch>();
    if (storedSwitch && changedSwitch) {
        auto written = self->m_switchRepository->applyChangedAttributes(*storedSwitch, *changedSwitch);
        co_return domain::LogicalDeviceValue(co_await std::move(written));
    }
    if (stored.is<domain::BasicSensor>() && changed.is<domain::BasicSensor>()) {
        auto written = self->m_sensorRepository->applyChangedAttributes(stored, changed);
        co_return co_await std::move(written);
    }
    throw std::logic_error("The device type is not supported.");
}

QCoro::Task<RestLogicalDeviceRepository::DeviceSet> RestLogicalDeviceRepository::findLights()
{
    auto self = shared_from_this();
    logTypeRead("Light");
    auto read = self->m_lightRepository->findAll();
    const DeviceSet lights = asDevices(co_await std::move(read));
    // The read's last slice, the conversion and the merge of thousands of lights took milliseconds more than
    // a slice in one turn: the merge waits for the next when this one is used up.
    foundation::TimeSlice turn;
    co_await turn.pause();
    self->merge(lights);
    co_return lights;
}

QCoro::Task<RestLogicalDeviceRepository::DeviceSet> RestLogicalDeviceRepository::findBasicSensors()
{
    auto self = shared_from_this();
    logTypeRead("BasicSensor");
    auto read = self->m_sensorRepository->findAll();
    const DeviceSet sensors = co_await std::move(read);
    self->merge(sensors);
    co_return sensors;
}

QCoro::Task<RestLogicalDeviceRepository::DeviceSet> RestLogicalDeviceRepository::findBasicSwitches()
{
    auto self = shared_from_this();
    logTypeRead("BasicSwitch");
    auto read = self->m_switchRepository->findAll();
    const RestBasicSwitchRepository::SwitchSet found = co_await std::move(read);
    // As for the lights: the conversion and the merge of hundreds of push-buttons wait for the next turn when
    // the read's last slice used this one up.
    foundation::TimeSlice turn;
    co_await turn.pause();
    const DeviceSet switches = asDevices(found);
    self->merge(switches);
    co_return switches;
}

// Pages read a line's devices, which the login's whole read holds already: rebuilding the set of a large
// installation's thousands of devices to find it unchanged took milliseconds of each such read.
void RestLogicalDeviceRepository::merge(const DeviceSet& devices)
{
    const QList<domain::LogicalDeviceValue> read(devices.begin(), devices.end());
    if (state().isEmpty() || !holdsAsTheyAre(read))
        replace(mergeState(read));
}

void RestLogicalDeviceRepository::replace(DeviceSet devices)
{
    if (!isDisposed())
        setState(std::move(devices));
}

} // namespace infra
