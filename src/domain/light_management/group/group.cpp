#include "domain/light_management/group/group.h"

#include "domain/light_management/entity/empty_id.h"
#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace domain {

namespace {

template <typename Kind> Group::Ids idsOf(const Group::Devices& devices)
{
    Group::Ids ids;
    for (const LogicalDeviceValue& device : devices) {
        if (device.is<Kind>())
            ids.insert(device->id());
    }
    return ids;
}

Group::Ids united(Group::Ids ids, const Group::Ids& more)
{
    for (const QString& id : more)
        ids.insert(id);
    return ids;
}

Group::Ids without(Group::Ids ids, const Group::Ids& removed)
{
    ids.removeIf([&removed](const QString& id) { return removed.contains(id); });
    return ids;
}

Group::Devices unitedDevices(Group::Devices devices, const Group::Devices& more)
{
    for (const LogicalDeviceValue& device : more)
        devices.insert(device);
    return devices;
}

Group::Devices withoutDevices(Group::Devices devices, const Group::Ids& removedIds)
{
    devices.removeIf(
        [&removedIds](const LogicalDeviceValue& device) { return removedIds.contains(device->id()); });
    return devices;
}

bool lost(const FeatureSet& before, const FeatureSet& after, DeviceFeature feature)
{
    return before.supports(feature) && !after.supports(feature);
}

} // namespace

Group::Group(Fields fields)
    : Entity(std::move(fields.id), std::move(fields.name))
    , m_lightIds(std::move(fields.lightIds))
    , m_sensorIds(std::move(fields.sensorIds))
    , m_switchIds(std::move(fields.switchIds))
    , m_emergencyLightIds(std::move(fields.emergencyLightIds))
    , m_supportedFeatures(std::move(fields.supportedFeatures))
    , m_lightParameter(std::move(fields.lightParameter))
    , m_lightFunctionStates(std::move(fields.lightFunctionStates))
    , m_color(fields.color)
{
}

Group Group::createNew(const QString& name)
{
    return Group(Fields { .id = emptyId.toString(), .name = GroupName::withValidation(name) });
}

Group Group::createNewWithoutValidation(const QString& name)
{
    return Group(Fields { .id = emptyId.toString(), .name = GroupName::withoutValidation(name) });
}

Group::Ids Group::deviceIds() const
{
    return united(united(lightIds(), switchIds()), sensorIds());
}

Group::Ids Group::lightIdsWithoutEmergencyLights() const
{
    return without(lightIds(), emergencyLightIds());
}

qsizetype Group::numberOfAssignedLights() const
{
    return static_cast<qsizetype>(lightIds().size()) - static_cast<qsizetype>(emergencyLightIds().size());
}

bool Group::hasOnState() const
{
    return m_supportedFeatures.supports(DeviceFeature::onoff);
}

bool Group::hasBrightness() const
{
    return m_supportedFeatures.supports(DeviceFeature::dimmable);
}

bool Group::hasColorTemperature() const
{
    return m_supportedFeatures.supports(DeviceFeature::wwcw);
}

Group::Fields Group::fields() const
{
    return Fields { .id = id(),
        .name = GroupName::withoutValidation(name().text()),
        .lightIds = lightIds(),
        .sensorIds = sensorIds(),
        .switchIds = switchIds(),
        .emergencyLightIds = emergencyLightIds(),
        .supportedFeatures = m_supportedFeatures,
        .lightParameter = m_lightParameter,
        .lightFunctionStates = m_lightFunctionStates,
        .color = m_color };
}

Group Group::copyWith(const Changes& changes) const
{
    Fields copy = fields();
    copy.color = changes.newColor.value_or(copy.color);
    copy.lightFunctionStates = changes.newLightFunctionStates.value_or(copy.lightFunctionStates);
    copy.lightIds = changes.newLightIds.value_or(copy.lightIds);
    copy.lightParameter = changes.newLightParameter.value_or(copy.lightParameter);
    copy.name = changes.newName.value_or(copy.name);
    copy.sensorIds = changes.newSensorIds.value_or(copy.sensorIds);
    copy.supportedFeatures = changes.newSupportedFeatures.value_or(copy.supportedFeatures);
    copy.switchIds = changes.newSwitchIds.value_or(copy.switchIds);
    return Group(std::move(copy));
}

Group Group::rename(const QString& text) const
{
    return copyWith({ .newName = GroupName::withValidation(text) });
}

Group Group::setLightParameter(const LightParameter& parameter) const
{
    const LightParameter updated
        = m_lightParameter.copyWith(hasBrightness() ? parameter.brightness() : std::nullopt,
            hasColorTemperature() ? parameter.colorTemperature() : std::nullopt,
            hasOnState() ? parameter.onState() : std::nullopt);
    return copyWith({ .newLightParameter = updated });
}

Group Group::deactivateAllAutomaticControls() const
{
    LightFunctionStates states;
    for (const auto& [type, state] : m_lightFunctionStates)
        states.insert(type, state == LightFunctionState::active ? LightFunctionState::configured : state);
    return copyWith({ .newLightFunctionStates = states });
}

Group Group::addDevices(const Devices& held, const Devices& added) const
{
    return copyWith({ .newLightIds = united(lightIds(), idsOf<Light>(added)),
        .newSensorIds = united(sensorIds(), idsOf<BasicSensor>(added)),
        .newSupportedFeatures = supportedFeaturesOf(unitedDevices(held, added)),
        .newSwitchIds = united(switchIds(), idsOf<BasicSwitch>(added)) });
}

Group Group::removeDevices(const Devices& held, const Devices& removed) const
{
    const Ids removedLights = idsOf<Light>(removed);
    const Ids removedSensors = idsOf<BasicSensor>(removed);
    const Ids removedSwitches = idsOf<BasicSwitch>(removed);
    const Ids removedIds = united(united(removedLights, removedSensors), removedSwitches);
    const FeatureSet features = supportedFeaturesOf(withoutDevices(held, removedIds));

    LightParameter parameter = m_lightParameter;
    if (lost(m_supportedFeatures, features, DeviceFeature::dimmable))
        parameter = parameter.deleteBrightness();
    if (lost(m_supportedFeatures, features, DeviceFeature::wwcw))
        parameter = parameter.deleteColorTemperature();
    if (lost(m_supportedFeatures, features, DeviceFeature::onoff))
        parameter = parameter.deleteOnState();

    return copyWith({ .newLightIds = without(lightIds(), removedLights),
        .newLightParameter = parameter,
        .newSensorIds = without(sensorIds(), removedSensors),
        .newSupportedFeatures = features,
        .newSwitchIds = without(switchIds(), removedSwitches) });
}

FeatureSet Group::supportedFeaturesOf(const Devices& devices)
{
    std::vector<FeatureSet> sets;
    for (const LogicalDeviceValue& device : devices) {
        if (device.is<Light>() || device.is<BasicSensor>())
            sets.push_back(device->features());
    }
    return FeatureSet::foldFeaturesFrom(sets);
}

QString Group::toString() const
{
    return foundation::TextForm(QStringLiteral("Group"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("lightIds"), lightIds())
        .field(QStringLiteral("sensorIds"), sensorIds())
        .field(QStringLiteral("switchIds"), switchIds())
        .field(QStringLiteral("emergencyLightIds"), emergencyLightIds())
        .field(QStringLiteral("supportedFeatures"), m_supportedFeatures)
        .field(QStringLiteral("lightParameter"), m_lightParameter)
        .field(QStringLiteral("lightFunctionStates"), m_lightFunctionStates)
        .field(QStringLiteral("color"), m_color)
        .toString();
}

bool operator==(const Group& a, const Group& b)
{
    // Sets equal kind by kind have equal unions; only others need the unions made.
    const auto sameDeviceIds = [&a, &b] {
        return (a.m_lightIds == b.m_lightIds && a.m_switchIds == b.m_switchIds
                   && a.m_sensorIds == b.m_sensorIds)
            || a.deviceIds() == b.deviceIds();
    };
    return a.id() == b.id() && a.name() == b.name() && a.m_lightParameter == b.m_lightParameter
        && sameDeviceIds() && a.m_supportedFeatures == b.m_supportedFeatures
        && a.m_lightFunctionStates == b.m_lightFunctionStates && a.m_color == b.m_color;
}

// The devices are left out: equal groups still hash alike, and uniting their id sets for every hash (a set of
// hundreds of groups is hashed whenever it is built) cost more than two groups that differ in their devices
// alone ever do by sharing a hash.
size_t qHash(const Group& group, size_t seed)
{
    size_t states = 0;
    for (const auto& [type, state] : group.m_lightFunctionStates)
        states += qHashMulti(0, static_cast<int>(type), static_cast<int>(state));
    return qHashMulti(seed, group.id(), group.name(), group.m_lightParameter, group.m_supportedFeatures,
        states, group.m_color);
}

} // namespace domain
