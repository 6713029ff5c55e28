#include "infrastructure/light_management/group/group_device_writer.h"

#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"

#include <stdexcept>

namespace infra {
namespace {

using Devices = GroupDeviceWriter::Devices;

domain::Group::Ids missingFrom(const domain::Group::Ids& ids, const domain::Group::Ids& other)
{
    domain::Group::Ids missing;
    for (const QString& id : ids) {
        if (!other.contains(id))
            missing.insert(id);
    }
    return missing;
}

template <typename T> QList<T> devicesOf(const Devices& devices)
{
    QList<T> found;
    for (const domain::LogicalDeviceValue& device : devices) {
        if (const T* typed = device.as<T>())
            found.append(*typed);
    }
    return found;
}

foundation::OrderedSet<QString> lightIdsOf(const Devices& devices)
{
    foundation::OrderedSet<QString> ids;
    for (const domain::Light& light : devicesOf<domain::Light>(devices))
        ids.insert(light.id());
    return ids;
}

void requireGroupFunction(const domain::BasicSwitch& basicSwitch)
{
    switch (basicSwitch.switchFunction()) {
    case domain::SwitchFunction::switchOnly:
    case domain::SwitchFunction::touchDim:
    case domain::SwitchFunction::colorTouchDim:
        return;
    default:
        throw std::logic_error(
            "BasicSwitch(" + basicSwitch.id().toStdString() + ") is not configured as group switch");
    }
}

// A control read again after each sensor replaces its earlier reading.
template <typename Module> void remember(QList<dto::TaskModule>& modules, const std::optional<Module>& module)
{
    if (!module)
        return;
    modules.removeIf([&module](const dto::TaskModule& held) {
        return std::visit([](const auto& variant) { return variant.id; }, held) == module->id;
    });
    modules.append(*module);
}

} // namespace

GroupDeviceWriter::GroupDeviceWriter(std::shared_ptr<IGroupRestApi> groupApi,
    std::shared_ptr<AggregatedGroupMapping> mapping,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<RestBasicSwitchRepository> switches, std::shared_ptr<RestLightSceneRepository> scenes)
    : m_groupApi(std::move(groupApi))
    , m_mapping(std::move(mapping))
    , m_logicalDevices(std::move(logicalDevices))
    , m_switches(std::move(switches))
    , m_scenes(std::move(scenes))
{
}

void GroupDeviceWriter::requireJoinable(const domain::Group& stored, const domain::Group& desired) const
{
    for (const domain::BasicSwitch& basicSwitch :
        devicesOf<domain::BasicSwitch>(addedDevices(stored, desired)))
        requireGroupFunction(basicSwitch);
}

GroupDeviceWriter::Devices GroupDeviceWriter::addedDevices(
    const domain::Group& stored, const domain::Group& desired) const
{
    return m_logicalDevices->getDevices(missingFrom(desired.deviceIds(), stored.deviceIds()));
}

QCoro::Task<> GroupDeviceWriter::write(domain::Group stored, domain::Group desired)
{
    auto self = shared_from_this();
    const Devices added = addedDevices(stored, desired);
    const Devices removed
        = m_logicalDevices->getDevices(missingFrom(stored.deviceIds(), desired.deviceIds()));
    if (!added.isEmpty()) {
        auto adding = self->add(desired.id(), added);
        co_await std::move(adding);
    }
    if (!removed.isEmpty()) {
        auto removing = self->remove(desired.id(), removed);
        co_await std::move(removing);
    }
}

QCoro::Task<> GroupDeviceWriter::add(QString groupId, Devices added)
{
    auto self = shared_from_this();
    const foundation::OrderedSet<QString> lightIds = lightIdsOf(added);
    if (!lightIds.isEmpty()) {
        auto joining = m_groupApi->addDevicesToGroup(groupId, lightIds);
        co_await std::move(joining);
    }
    auto lookup = self->m_mapping->findByGroupId(groupId);
    const std::shared_ptr<AggregatedGroup> aggregated = co_await std::move(lookup);
    auto addingSwitches = self->addSwitches(aggregated, added);
    co_await std::move(addingSwitches);
    auto addingSensors = self->addSensors(aggregated, added);
    const QList<dto::TaskModule> controls = co_await std::move(addingSensors);
    if (!controls.isEmpty()) {
        auto filling = self->m_scenes->fillTaskmoduleWithInactiveSceneMemories(controls);
        co_await std::move(filling);
    }
}

QCoro::Task<> GroupDeviceWriter::addSwitches(std::shared_ptr<AggregatedGroup> aggregated, Devices added)
{
    auto self = shared_from_this();
    for (const domain::BasicSwitch& basicSwitch : devicesOf<domain::BasicSwitch>(added)) {
        auto owning = self->m_switches->ensureOwnTaskModuleExists(basicSwitch);
        co_await std::move(owning);
        auto joining = aggregated->addSwitch(basicSwitch);
        co_await std::move(joining);
    }
}

QCoro::Task<QList<dto::TaskModule>> GroupDeviceWriter::addSensors(
    std::shared_ptr<AggregatedGroup> aggregated, Devices added)
{
    QList<dto::TaskModule> controls;
    for (const domain::LightSensor& sensor : devicesOf<domain::LightSensor>(added)) {
        auto joining = aggregated->addLightSensor(sensor);
        co_await std::move(joining);
        auto reading = aggregated->automaticLightControlDto();
        remember(controls, co_await std::move(reading));
    }
    for (const domain::MotionSensor& sensor : devicesOf<domain::MotionSensor>(added)) {
        auto joining = aggregated->addMotionSensor(sensor);
        co_await std::move(joining);
        auto reading = aggregated->motionSensorControlDto();
        remember(controls, co_await std::move(reading));
    }
    co_return controls;
}

QCoro::Task<> GroupDeviceWriter::remove(QString groupId, Devices removed)
{
    auto self = shared_from_this();
    const foundation::OrderedSet<QString> lightIds = lightIdsOf(removed);
    if (!lightIds.isEmpty()) {
        auto leaving = m_groupApi->removeDevicesFromGroup(groupId, lightIds);
        co_await std::move(leaving);
    }
    auto lookup = self->m_mapping->findByGroupId(groupId);
    const std::shared_ptr<AggregatedGroup> aggregated = co_await std::move(lookup);
    for (const domain::BasicSwitch& basicSwitch : devicesOf<domain::BasicSwitch>(removed)) {
        auto leaving = aggregated->removeSwitch(basicSwitch);
        co_await std::move(leaving);
    }
    for (const domain::LightSensor& sensor : devicesOf<domain::LightSensor>(removed)) {
        auto leaving = aggregated->removeLightSensor(sensor);
        co_await std::move(leaving);
    }
    for (const domain::MotionSensor& sensor : devicesOf<domain::MotionSensor>(removed)) {
        auto leaving = aggregated->removeMotionSensor(sensor);
        co_await std::move(leaving);
    }
}

} // namespace infra
