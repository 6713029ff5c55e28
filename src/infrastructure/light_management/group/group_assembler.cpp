#include "infrastructure/light_management/group/group_assembler.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/time_slice.h"
#include "misc/logger.h"

#include <cmath>

namespace infra {
namespace {

using domain::DeviceFeature;
using domain::LightFunctionState;
using domain::LightFunctionType;
using Ids = domain::Group::Ids;

Ids idsOf(const std::optional<dto::SensorGroup>& sensorGroup)
{
    Ids ids;
    if (!sensorGroup)
        return ids;
    std::visit(
        [&ids](const auto& group) {
            for (const dto::SensorDevice& device : group.devices)
                ids.insert(device.id);
        },
        *sensorGroup);
    return ids;
}

QCoro::Task<Ids> sensorIds(std::shared_ptr<AggregatedGroup> aggregated)
{
    auto readMotion = aggregated->motionSensorGroupDto();
    Ids ids = idsOf(co_await std::move(readMotion));
    auto readLight = aggregated->lightSensorGroupDto();
    for (const QString& id : idsOf(co_await std::move(readLight)))
        ids.insert(id);
    co_return ids;
}

template <typename Module> LightFunctionState stateOf(const std::optional<Module>& module)
{
    if (!module)
        return LightFunctionState::unavailable;
    if (module->active)
        return LightFunctionState::active;
    const bool memoryActive = std::ranges::any_of(module->scenes, [](const dto::TaskModuleScene& scene) {
        return std::visit([](const auto& memory) { return memory.active; }, scene.sceneMemory);
    });
    return memoryActive ? LightFunctionState::configured : LightFunctionState::unconfigured;
}

QCoro::Task<domain::Group::LightFunctionStates> lightFunctionStatesOf(
    std::shared_ptr<AggregatedGroup> aggregated)
{
    domain::Group::LightFunctionStates states;
    auto readMotion = aggregated->motionSensorControlDto();
    states.insert(LightFunctionType::motionSensorControl, stateOf(co_await std::move(readMotion)));
    auto readAutomatic = aggregated->automaticLightControlDto();
    states.insert(LightFunctionType::automaticLightControl, stateOf(co_await std::move(readAutomatic)));
    if (!aggregated->hclSequencerIds().isEmpty()) {
        auto readHcl = aggregated->hclSequencersDtos();
        LightFunctionState combined = LightFunctionState::unavailable;
        for (const dto::ColorSequencer& sequencer : co_await std::move(readHcl))
            combined = domain::combine(combined, stateOf(std::optional(sequencer)));
        states.insert(LightFunctionType::automaticColorControl, combined);
    }
    co_return states;
}

// What each automatic function needs of the group's devices.
domain::FeatureSet requiredFeatures(LightFunctionType function)
{
    switch (function) {
    case LightFunctionType::automaticColorControl:
        return { DeviceFeature::wwcw };
    case LightFunctionType::automaticLightControl:
        return { DeviceFeature::dimmable, DeviceFeature::lightSensing };
    case LightFunctionType::motionSensorControl:
        return { DeviceFeature::onoff, DeviceFeature::motionSensing };
    default:
        return {};
    }
}

domain::Group::LightFunctionStates filteredByFeatures(
    const domain::Group::LightFunctionStates& states, const domain::FeatureSet& features)
{
    domain::Group::LightFunctionStates filtered;
    for (const auto& [function, state] : states) {
        const bool supported = features.supports(std::nullopt, requiredFeatures(function));
        filtered.insert(function, supported ? state : LightFunctionState::unavailable);
    }
    return filtered;
}

// Kelvin to the nearest multiple of 50, halves away from zero.
int roundedToFifty(qint64 kelvin)
{
    return static_cast<int>(std::lround(static_cast<double>(kelvin) / 50.0) * 50);
}

bool isMissing(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::DomainErrorException& failure) {
        return failure.error() == domain::DomainError::wrongConfiguration;
    } catch (...) {
        return false;
    }
}

// A state the controller does not hold for the group (404, like the other refusals of the request itself,
// reaches us as wrongConfiguration) leaves that state unknown: the group is still listed. A failure of the
// controller or the connection fails the read.
template <typename Record>
QCoro::Task<std::optional<Record>> stateOrUnknown(QCoro::Task<Record> read, QString groupId)
{
    auto reading = foundation::attempt(std::move(read));
    foundation::Attempt<Record> outcome = co_await std::move(reading);
    if (outcome.failed() && !isMissing(outcome.error))
        std::rethrow_exception(outcome.error);
    if (outcome.failed())
        foundation::log(QStringLiteral("A state of group ") + groupId
            + QStringLiteral(" cannot be read; the group is shown with it unknown"));
    co_return std::move(outcome.value);
}

[[noreturn]] void throwGroupNotFound(const QString& id)
{
    throw domain::DomainErrorException(domain::DomainError::wrongConfiguration,
        QStringLiteral("Group DTO(") + id + QStringLiteral(") not found in List."));
}

} // namespace

struct GroupAssembler::BroadcastSwitches
{
    bool moduleRead = false;
    std::optional<dto::TaskModule> module;
    std::optional<Ids> switchIds;
};

GroupAssembler::GroupAssembler(std::shared_ptr<IGroupRestApi> groupApi,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<RestBasicSwitchRepository> switches, std::shared_ptr<TaskModuleMapping> taskModuleMapping)
    : m_groupApi(std::move(groupApi))
    , m_logicalDevices(std::move(logicalDevices))
    , m_switches(std::move(switches))
    , m_taskModuleMapping(std::move(taskModuleMapping))
{
}

QCoro::Task<QList<domain::Group>> GroupAssembler::assemble(
    QList<dto::Group> entries, AggregatedGroups aggregated)
{
    auto self = shared_from_this();
    auto broadcast = std::make_shared<BroadcastSwitches>();
    // Groups read from the caches complete at once: without pauses, hundreds of them would hold up the event
    // loop. A group that waited for the controller gave the event loop its turns already.
    foundation::TimeSlice slice;
    QList<domain::Group> groups;
    for (const dto::Group& entry : entries) {
        const auto found = std::ranges::find_if(aggregated,
            [&entry](const std::shared_ptr<AggregatedGroup>& group) { return group->groupId() == entry.id; });
        if (found == aggregated.end())
            throwGroupNotFound(entry.id);
        auto assembling = self->assembleOne(entry, *found, broadcast);
        const bool waits = !assembling.isReady();
        groups.append(co_await std::move(assembling));
        if (waits)
            slice = foundation::TimeSlice();
        co_await slice.pause();
    }
    co_return groups;
}

QCoro::Task<domain::Group> GroupAssembler::assembleOne(dto::Group entry,
    std::shared_ptr<AggregatedGroup> aggregated, std::shared_ptr<BroadcastSwitches> broadcast)
{
    auto self = shared_from_this();
    auto readInformation = m_groupApi->getGroupInformation(entry.id);
    const dto::GroupInformation information = co_await std::move(readInformation);
    Ids lightIds;
    Ids emergencyLightIds;
    for (const dto::Device& device : information.devices.value_or(QList<dto::Device> {})) {
        lightIds.insert(device.id);
        if (device.type == u"emergencylight")
            emergencyLightIds.insert(device.id);
    }
    auto readSensors = sensorIds(aggregated);
    Ids sensors = co_await std::move(readSensors);
    auto readSwitches = self->switchIds(aggregated, broadcast);
    Ids switches = co_await std::move(readSwitches);

    Ids known = lightIds;
    for (const Ids* ids : { &sensors, &switches }) {
        for (const QString& id : *ids)
            known.insert(id);
    }
    const domain::FeatureSet features
        = domain::Group::supportedFeaturesOf(self->m_logicalDevices->getDevices(known));
    auto readParameter = self->lightParameter(entry.id, features);
    domain::LightParameter parameter = co_await std::move(readParameter);
    auto readStates = lightFunctionStatesOf(aggregated);
    const domain::Group::LightFunctionStates states = co_await std::move(readStates);

    co_return domain::Group({ .id = entry.id,
        .name = domain::GroupName::withoutValidation(entry.name.trimmed()),
        .lightIds = std::move(lightIds),
        .sensorIds = std::move(sensors),
        .switchIds = std::move(switches),
        .emergencyLightIds = std::move(emergencyLightIds),
        .supportedFeatures = features,
        .lightParameter = std::move(parameter),
        .lightFunctionStates = filteredByFeatures(states, features),
        .color = static_cast<int>(information.color()) });
}

// The broadcast touch dim names no push-button of its own: its groups are served by every broadcast
// push-button instead.
QCoro::Task<Ids> GroupAssembler::switchIds(
    std::shared_ptr<AggregatedGroup> aggregated, std::shared_ptr<BroadcastSwitches> broadcast)
{
    auto self = shared_from_this();
    auto readInputs = aggregated->touchDimInputSwitchIds();
    Ids ids = co_await std::move(readInputs);
    ids.remove(TaskModuleMapping::broadcastSwitchId());
    if (!ids.isEmpty())
        co_return ids;
    auto readBroadcast = self->broadcastSwitchIdsFor(aggregated->groupId(), broadcast);
    Ids broadcastIds = co_await std::move(readBroadcast);
    co_return broadcastIds;
}

QCoro::Task<Ids> GroupAssembler::broadcastSwitchIdsFor(
    QString groupId, std::shared_ptr<BroadcastSwitches> broadcast)
{
    auto self = shared_from_this();
    if (!broadcast->moduleRead) {
        auto readModule = m_taskModuleMapping->getBroadcastSwitchTaskModule();
        broadcast->module = co_await std::move(readModule);
        broadcast->moduleRead = true;
    }
    const auto* touchDim = broadcast->module ? std::get_if<dto::TouchDim>(&*broadcast->module) : nullptr;
    const auto* colorTouchDim
        = broadcast->module ? std::get_if<dto::ColorTouchDim>(&*broadcast->module) : nullptr;
    const QList<dto::Output> outputs = touchDim ? touchDim->outputs.value_or(QList<dto::Output> {})
        : colorTouchDim                         ? colorTouchDim->outputs.value_or(QList<dto::Output> {})
                                                : QList<dto::Output> {};
    if (std::ranges::none_of(outputs, [&groupId](const dto::Output& output) { return output.id == groupId; }))
        co_return Ids {};
    if (!broadcast->switchIds) {
        auto readSwitches = self->m_switches->getBroadcastSwitches();
        const RestBasicSwitchRepository::SwitchSet switches = co_await std::move(readSwitches);
        Ids ids;
        for (const domain::BasicSwitch& basicSwitch : switches)
            ids.insert(basicSwitch.id());
        broadcast->switchIds = std::move(ids);
    }
    co_return *broadcast->switchIds;
}

QCoro::Task<domain::LightParameter> GroupAssembler::lightParameter(
    QString groupId, domain::FeatureSet features)
{
    auto self = shared_from_this();
    std::optional<domain::OnState> onState;
    std::optional<domain::Brightness> brightness;
    std::optional<domain::ColorTemperature> colorTemperature;
    if (features.supports(DeviceFeature::onoff)) {
        auto read = stateOrUnknown(m_groupApi->getGroupOnOff(groupId), groupId);
        if (const auto record = co_await std::move(read))
            onState = domain::OnState { record->state };
    }
    if (features.supports(DeviceFeature::dimmable)) {
        auto read = stateOrUnknown(self->m_groupApi->getGroupLevelControl(groupId), groupId);
        if (const auto record = co_await std::move(read))
            brightness = domain::Brightness::fromDali(static_cast<int>(record->level));
    }
    if (features.supports(DeviceFeature::wwcw)) {
        auto read = stateOrUnknown(self->m_groupApi->getGroupColorControl(groupId), groupId);
        const auto record = co_await std::move(read);
        // -1 is the controller's "none stored": it is no temperature to show or to write back.
        if (record && record->colorTemperature.value >= 0) {
            const dto::ColorTemperature& stored = record->colorTemperature;
            colorTemperature = domain::ColorTemperature { .value = roundedToFifty(stored.value),
                .maximum = static_cast<int>(stored.maximum),
                .minimum = static_cast<int>(stored.minimum) };
        }
    }
    co_return domain::LightParameter(brightness, colorTemperature, onState);
}

} // namespace infra
