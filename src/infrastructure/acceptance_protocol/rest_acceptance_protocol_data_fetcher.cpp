#include "infrastructure/acceptance_protocol/rest_acceptance_protocol_data_fetcher.h"

#include "domain/light_management/light_parameter/brightness.h"
#include "foundation/async/async_mutex.h"
#include "foundation/async/time_slice.h"
#include "foundation/async/time_source.h"
#include "foundation/async/zero_pause.h"
#include "foundation/streams/stream_controller.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <utility>

namespace infra {

using domain::AcceptanceProtocolData;
using domain::AcceptanceProtocolSceneGroupData;

struct RestAcceptanceProtocolDataFetcher::State
{
    explicit State(Dependencies dependencies)
        : deps(std::move(dependencies))
    {
        progress.add(0);
    }

    // Publishes a step's value: held within 0..99 until completion, and never below what this gathering
    // has already published, so a controller whose counts disagree with its lists cannot make the bar jump
    // back or show done before it is.
    void publish(int value)
    {
        current = std::max(current, std::clamp(value, 0, 99));
        progress.add(current);
    }
    void step()
    {
        ++done;
        publish(total < 1 ? 0 : done * 100 / total);
    }
    void restart()
    {
        cancelled = false;
        data.reset();
        done = 0;
        current = 0;
        progress.add(0);
    }
    void complete(AcceptanceProtocolData gathered)
    {
        data = std::move(gathered);
        current = 100;
        progress.add(100);
    }

    Dependencies deps;
    bool cancelled = false;
    foundation::AsyncMutex lock;
    int current = 0;
    foundation::StreamController<int> progress { foundation::StreamMode::currentValueFirst };
    int total = 0;
    int done = 0;
    std::optional<AcceptanceProtocolData> data;

    // The intermediates of the running gathering.
    std::shared_ptr<const domain::Quorvane> quorvane;
    domain::LogicalDeviceRepository::DeviceSet sensorList;
    dto::SceneList sceneList;
    dto::GroupList groupList;
    dto::SensorGroupList sensorGroupList;
    dto::TaskModuleList taskModuleList;
    domain::PhysicalDeviceCount physicalDeviceCount;
    domain::PhysicalDeviceSet physicalDeviceSet;
    QList<dto::SensorGroup> sensorGroups;
    QList<dto::TaskModule> taskModules;
    foundation::OrderedMap<QString, dto::GroupInformation> groupInformation;
};

namespace {

using State = RestAcceptanceProtocolDataFetcher::State;
using StatePtr = std::shared_ptr<State>;

// The loops' slices are short: the dialog that shows the progress fades in meanwhile, and a frame of the fade
// can fall in the turn of a slice.
constexpr std::chrono::milliseconds sliceLength(2);

// A round of the event loop with its timers, then a turn of posted calls. Each step's reads from the filled
// caches take milliseconds of their own; a zero pause alone between two of them would let the next follow in
// the same stretch, before any timer. The step runs in the posted turn: the sliced loops of the reads count
// that whole turn there, where in a timer's turn each counted only its own time and several added up.
QCoro::Task<> timerTurn()
{
    co_await foundation::delay(std::chrono::milliseconds(0));
    co_await foundation::zeroPause();
}

template <typename Variant> QString idOf(const Variant& record)
{
    return std::visit([](const auto& held) { return held.id; }, record);
}

QCoro::Task<bool> loadLists(StatePtr s)
{
    if (s->cancelled)
        co_return false;
    s->sensorList = co_await s->deps.logicalDevices->findByType<domain::BasicSensor>();
    if (s->cancelled)
        co_return false;
    s->sceneList = co_await s->deps.sceneApi->getSceneList();
    if (s->cancelled)
        co_return false;
    s->groupList = co_await s->deps.groupApi->getGroupList();
    if (s->cancelled)
        co_return false;
    s->sensorGroupList = co_await s->deps.sensorGroupApi->getSensorGroupList();
    if (s->cancelled)
        co_return false;
    s->taskModuleList = co_await s->deps.taskModuleApi->getTaskModuleList();
    if (s->cancelled)
        co_return false;
    s->physicalDeviceCount = co_await s->deps.physicalDevices->count();
    // The counts the controller reports, not the lengths of its lists.
    s->total = static_cast<int>(3 + s->sensorList.size() + s->physicalDeviceCount.switches
        + s->sceneList.sceneCount + s->groupList.groupCount + s->sensorGroupList.groupCount
        + s->taskModuleList.moduleCount);
    s->publish(s->done * 100 / std::max(s->total, 1));
    co_return !s->cancelled;
}

QCoro::Task<> loadSensorGroups(StatePtr s)
{
    foundation::TimeSlice slice(sliceLength);
    QList<dto::SensorGroup> read;
    for (const dto::SensorGroup& entry : s->sensorGroupList.groups) {
        if (s->cancelled)
            break;
        read.append(co_await s->deps.sensorGroupApi->getSensorGroup(idOf(entry)));
        s->step();
        co_await slice.pause();
    }
    s->sensorGroups = std::move(read);
}

QCoro::Task<> loadTaskModules(StatePtr s)
{
    foundation::TimeSlice slice(sliceLength);
    QList<dto::TaskModule> read;
    for (const dto::TaskModuleListEntry& entry : s->taskModuleList.modules) {
        if (s->cancelled)
            break;
        read.append(co_await s->deps.taskModuleApi->getTaskModule(entry.id));
        s->step();
        co_await slice.pause();
    }
    s->taskModules = std::move(read);
}

domain::AcceptanceProtocolEthernetData ethernetRow(const domain::NetworkInterfaceSettings& interface)
{
    const domain::NetworkAddress& address = *interface.address();
    return { interface.name(), address.address(), address.netmask(), interface.useDhcp(), address.gateway(),
        address.broadcast(), address.dnsServer() };
}

QCoro::Task<domain::AcceptanceProtocolNetworkData> ethernetData(StatePtr s)
{
    const domain::NetworkSettings settings = co_await s->deps.networkSettings->getNetworkSettings();
    if (!settings.ethernetSettings())
        co_return domain::AcceptanceProtocolNetworkData {};
    QList<domain::AcceptanceProtocolEthernetData> rows;
    for (const domain::NetworkInterfaceSettings& interface : settings.ethernetSettings()->interfaces()) {
        if (interface.address())
            rows.append(ethernetRow(interface));
    }
    s->step();
    co_return domain::AcceptanceProtocolNetworkData { std::nullopt, rows };
}

QCoro::Task<domain::AcceptanceProtocolNetworkData> wifiData(StatePtr s)
{
    const dto::NetworkClientData client = co_await s->deps.networkApi->getNetworkClient();
    const dto::NetworkHotspot hotspot = co_await s->deps.networkApi->getNetworkHotspot();
    domain::AcceptanceProtocolHotspotData wifi;
    if (client.connected) {
        wifi = { client.ssid, false, QStringLiteral("Client"), client.ipMode == u"dhcp", client.ip };
    } else {
        wifi = { hotspot.name, false, QStringLiteral("Hotspot"), true, s->quorvane->address().ip().text() };
    }
    wifi.isWifiActive = !hotspot.hidden;
    s->step();
    co_return domain::AcceptanceProtocolNetworkData { wifi, std::nullopt };
}

QCoro::Task<domain::AcceptanceProtocolNetworkData> networkData(StatePtr s)
{
    if (!s->quorvane->isWifi())
        return ethernetData(std::move(s));
    return wifiData(std::move(s));
}

QCoro::Task<domain::AcceptanceProtocolHardwareData> hardwareData(StatePtr s)
{
    const dto::SystemInformation system = co_await s->deps.systemApi->getSystemInformation();
    const dto::ZeroConf zeroConf = co_await s->deps.systemApi->getZeroConf();
    s->step();
    QString product = QStringLiteral("-");
    for (const dto::TxtRecord& record : zeroConf.txtRecords) {
        if (record.key == u"product") {
            product = record.value;
            break;
        }
    }
    const QString board = system.hardware.systemBoardRev;
    const auto& firmware = s->quorvane->firmwareVersion();
    co_return domain::AcceptanceProtocolHardwareData { s->quorvane->features().contains(
                                                           domain::QuorvaneFeature::apex),
        product, system.hardware.serialNumber, board.isEmpty() ? QStringLiteral("-") : board,
        firmware ? firmware->toString() : QString() };
}

QCoro::Task<domain::AcceptanceProtocolDevicesData> devicesData(StatePtr s)
{
    const foundation::OrderedSet<domain::DeviceInterface> found
        = co_await s->deps.deviceInterfaces->findAll();
    QList<domain::DeviceInterface> interfaces(found.begin(), found.end());
    std::stable_sort(interfaces.begin(), interfaces.end(),
        [](const domain::DeviceInterface& a, const domain::DeviceInterface& b) {
            const int byName = a.compareTo(b);
            return byName != 0 ? byName < 0 : a.id() < b.id();
        });
    // All devices are read once, here, for the lines and the couplers: reading them again for every line
    // cost seconds per line, and each read builds them all anew. They are parted by line in one walk that
    // gives the event loop its turns: a walk over all of them for every line held it on a large installation.
    s->physicalDeviceSet = co_await s->deps.physicalDevices->findAll();
    co_await timerTurn();
    foundation::TimeSlice slice(sliceLength);
    QHash<QString, domain::PhysicalDeviceSet> byInterface;
    for (const domain::PhysicalDeviceValue& device : s->physicalDeviceSet) {
        byInterface[device->deviceInterfaceId()].insert(device);
        co_await slice.pause();
    }
    domain::AcceptanceProtocolDevicesData devices;
    for (const domain::DeviceInterface& interface : interfaces) {
        const auto mapped
            = domain::PhysicalDeviceRepository::getMappedDevices(byInterface.value(interface.id()));
        foundation::OrderedMap<domain::DeviceType, int> counts;
        for (const auto& [type, members] : mapped)
            counts.insert(type, static_cast<int>(members.size()));
        devices.deviceCounts.insert(interface, counts);
        co_await slice.pause();
    }
    co_return devices;
}

QCoro::Task<QList<domain::AcceptanceProtocolLightGroupData>> lightGroupsData(StatePtr s)
{
    s->groupInformation = {};
    QList<domain::AcceptanceProtocolLightGroupData> rows;
    for (const dto::Group& group : s->groupList.groups) {
        const dto::GroupInformation information = co_await s->deps.groupApi->getGroupInformation(group.id);
        s->groupInformation.insert(group.id, information);
        rows.append({ information.name, static_cast<int>(information.deviceCount) });
        s->step();
    }
    co_return rows;
}

// The names of the outputs of the presence controls, then of the constant-light controls, that each sensor
// group drives (in the order of the modules).
QHash<QString, QList<QString>> drivenGroupNames(const QList<dto::TaskModule>& modules)
{
    QHash<QString, QList<QString>> presence;
    QHash<QString, QList<QString>> constantLight;
    const auto addOutputs = [](QList<QString>& names, const std::optional<QList<dto::Output>>& outputs) {
        for (const dto::Output& output : outputs.value_or(QList<dto::Output>()))
            names.append(output.name);
    };
    for (const dto::TaskModule& module : modules) {
        if (const auto* control = std::get_if<dto::MotionSensorControl>(&module)) {
            if (const std::optional<QString> input = control->inputSensorGroupId())
                addOutputs(presence[*input], control->outputs);
        } else if (const auto* control = std::get_if<dto::AutomaticLightControl>(&module)) {
            if (const std::optional<QString> input = control->inputSensorGroupId())
                addOutputs(constantLight[*input], control->outputs);
        }
    }
    for (auto input = constantLight.cbegin(); input != constantLight.cend(); ++input)
        presence[input.key()].append(input.value());
    return presence;
}

// The ids of the sensor groups that hold each device, in the order of the groups.
QHash<QString, QList<QString>> sensorGroupsByDevice(const QList<dto::SensorGroup>& groups)
{
    QHash<QString, QList<QString>> byDevice;
    for (const dto::SensorGroup& group : groups) {
        const QString groupId = idOf(group);
        std::visit(
            [&](const auto& held) {
                for (const dto::SensorDevice& device : held.devices) {
                    QList<QString>& ids = byDevice[device.id];
                    if (!ids.contains(groupId))
                        ids.append(groupId);
                }
            },
            group);
    }
    return byDevice;
}

QList<domain::AcceptanceProtocolSensorData> sensorsData(State& s)
{
    const QHash<QString, QList<QString>> driven = drivenGroupNames(s.taskModules);
    const QHash<QString, QList<QString>> groupsOf = sensorGroupsByDevice(s.sensorGroups);
    QList<domain::AcceptanceProtocolSensorData> rows;
    for (const domain::LogicalDeviceValue& device : s.sensorList) {
        foundation::OrderedSet<QString> names;
        for (const QString& groupId : groupsOf.value(device->id())) {
            for (const QString& name : driven.value(groupId))
                names.insert(name);
        }
        const auto* sensor = device.as<domain::BasicSensor>();
        rows.append({ device->name().text(), device->id(), QList<QString>(names.begin(), names.end()),
            sensor ? sensor->userDescription() : std::nullopt });
        s.step();
    }
    return rows;
}

template <typename Entries>
QList<QString> namesOf(const foundation::OrderedSet<QString>& ids, const Entries& entries)
{
    QList<QString> names;
    for (const QString& id : ids) {
        const auto found = std::find_if(
            entries.cbegin(), entries.cend(), [&id](const auto& entry) { return entry.id == id; });
        names.append(found == entries.cend() ? id : found->name);
    }
    return names;
}

QList<domain::AcceptanceProtocolSwitchAssignmentData> assignmentsOf(const State& s,
    const domain::LogicalDeviceRepository::DeviceSet& switches, const domain::PhysicalDeviceValue& coupler)
{
    QList<domain::AcceptanceProtocolSwitchAssignmentData> assignments;
    for (const domain::LogicalDeviceValue& device : switches) {
        const auto* input = device.as<domain::BasicSwitch>();
        if (!input || !coupler->logicalDeviceIds().contains(input->id()))
            continue;
        assignments.append({ input->name().text(), input->switchFunction(),
            namesOf(input->groupIds(), s.groupList.groups), namesOf(input->sceneIds(), s.sceneList.scenes) });
    }
    return assignments;
}

QCoro::Task<QList<domain::AcceptanceProtocolSwitchData>> switchesData(StatePtr s)
{
    const domain::PhysicalDeviceSet all = std::exchange(s->physicalDeviceSet, {});
    // Read once: the push-buttons are the same for every coupler.
    const auto switches = co_await s->deps.logicalDevices->findByType<domain::BasicSwitch>();
    co_await timerTurn();
    foundation::TimeSlice slice(sliceLength);
    QList<domain::AcceptanceProtocolSwitchData> rows;
    for (const domain::PhysicalDeviceValue& device : all) {
        if (s->cancelled)
            break;
        if (device->deviceType() != domain::DeviceType::basicSwitch)
            continue;
        rows.append(
            { device->name().text(), device->productDescription(), assignmentsOf(*s, switches, device) });
        s->step();
        co_await slice.pause();
    }
    co_return rows;
}

template <typename Module> const dto::TaskModuleScene* entryFor(const Module& module, const QString& sceneId)
{
    const auto found = std::find_if(module.scenes.cbegin(), module.scenes.cend(),
        [&sceneId](const dto::TaskModuleScene& scene) { return scene.id == sceneId; });
    return found == module.scenes.cend() ? nullptr : &*found;
}

bool isActive(const dto::TaskModuleScene& entry)
{
    return std::visit([](const auto& memory) { return memory.active; }, entry.sceneMemory);
}

// A level of the controller in the unit of the brightness type of the moment. A DALI level is shown as it
// is; a percent exists only for 85..254, so a level outside is first brought into that range.
int inBrightnessUnit(qint64 level)
{
    if (domain::Brightness::type() == domain::BrightnessType::dali)
        return static_cast<int>(level);
    return domain::Brightness::fromDali(static_cast<int>(std::clamp<qint64>(level, 0, 255))).value();
}

int clampedInBrightnessUnit(qint64 level)
{
    return domain::Brightness::fromDali(static_cast<int>(std::clamp<qint64>(level, 0, 255))).value();
}

void applyPresence(AcceptanceProtocolSceneGroupData& row,
    const std::optional<dto::MotionSensorControl>& module, const QString& sceneId)
{
    const dto::TaskModuleScene* entry = module ? entryFor(*module, sceneId) : nullptr;
    const auto* memory
        = entry ? std::get_if<dto::MotionSensorControlSceneMemory>(&entry->sceneMemory) : nullptr;
    if (!memory)
        return;
    if (memory->active) {
        row.motionControlSetting = memory->generalParameters.switchMode == dto::SwitchMode::switchBoth
            ? domain::MotionControlSetting::full
            : domain::MotionControlSetting::semi;
        row.shutOffDelay = static_cast<int>(memory->generalParameters.shutOffDelay);
    } else {
        row.motionControlSetting = domain::MotionControlSetting::off;
    }
    if (memory->baseLight && memory->baseLight->level != 0) {
        row.baseLightLevel = inBrightnessUnit(memory->baseLight->level);
        if (const qint64 minutes = memory->baseLight->followUpTimeSeconds / 60;
            memory->baseLight->followUpTimeSeconds != 0)
            row.followUpTime = static_cast<int>(minutes);
    }
}

void applyConstantLight(AcceptanceProtocolSceneGroupData& row,
    const std::optional<dto::AutomaticLightControl>& module, const QString& sceneId)
{
    const dto::TaskModuleScene* entry = module ? entryFor(*module, sceneId) : nullptr;
    const auto* memory
        = entry ? std::get_if<dto::AutomaticLightControlSceneMemory>(&entry->sceneMemory) : nullptr;
    if (!memory || !memory->active)
        return;
    row.dimSetting = domain::DimSetting::automatic;
    if (const std::optional<qint64> onLevel = dto::valueOf(memory->onLevel))
        row.dimValue = clampedInBrightnessUnit(*onLevel);
}

void applyColourSequence(AcceptanceProtocolSceneGroupData& row, const dto::GroupInformation& information,
    const QList<dto::ColorSequencer>& sequencers, const QString& sceneId)
{
    if (information.type != u"colorgroup" || sequencers.isEmpty())
        return;
    const dto::ColorSequencer& sequencer = sequencers.first();
    const dto::TaskModuleScene* entry = entryFor(sequencer, sceneId);
    if (!entry || !isActive(*entry))
        return;
    row.colorTemperatureSetting = domain::ColorTemperatureSetting::curve;
    row.sequencerName = sequencer.name;
}

void applyGroupMemory(
    AcceptanceProtocolSceneGroupData& row, const dto::GroupInformation& information, const QString& sceneId)
{
    const QList<dto::GroupInformationScene> scenes
        = information.scenes.value_or(QList<dto::GroupInformationScene>());
    const auto found = std::find_if(scenes.cbegin(), scenes.cend(),
        [&sceneId](const dto::GroupInformationScene& scene) { return scene.id == sceneId; });
    if (found == scenes.cend())
        return;
    const dto::GroupInformationSceneMemory& memory = found->sceneMemory;
    if (row.dimSetting == domain::DimSetting::none || row.dimSetting == domain::DimSetting::off) {
        if (memory.onOffSceneMemory)
            row.dimSetting
                = memory.onOffSceneMemory->on ? domain::DimSetting::fixedValue : domain::DimSetting::off;
        if (row.dimSetting == domain::DimSetting::fixedValue && memory.levelControlSceneMemory
            && memory.levelControlSceneMemory->level)
            row.dimValue = clampedInBrightnessUnit(*memory.levelControlSceneMemory->level);
    }
    if (row.colorTemperatureSetting == domain::ColorTemperatureSetting::none && memory.colorControlSceneMemory
        && memory.onOffSceneMemory && memory.onOffSceneMemory->on) {
        row.colorTemperatureSetting = domain::ColorTemperatureSetting::value;
        row.colorTemperature = static_cast<int>(memory.colorControlSceneMemory->colorTemperature);
    }
}

// The controls of a group that decide its part in each scene.
struct GroupControls
{
    std::optional<dto::MotionSensorControl> presence;
    std::optional<dto::AutomaticLightControl> constantLight;
    QList<dto::ColorSequencer> sequencers;
};

QCoro::Task<GroupControls> controlsOf(std::shared_ptr<AggregatedGroup> group)
{
    GroupControls controls;
    controls.presence = co_await group->motionSensorControlDto();
    controls.constantLight = co_await group->automaticLightControlDto();
    controls.sequencers = co_await group->hclSequencersDtos();
    co_return controls;
}

AcceptanceProtocolSceneGroupData sceneGroupData(
    const dto::GroupInformation& information, const GroupControls& controls, const QString& sceneId)
{
    AcceptanceProtocolSceneGroupData row;
    row.groupName = information.name;
    applyPresence(row, controls.presence, sceneId);
    applyConstantLight(row, controls.constantLight, sceneId);
    applyColourSequence(row, information, controls.sequencers, sceneId);
    applyGroupMemory(row, information, sceneId);
    return row;
}

bool listsScene(const dto::GroupInformation& information, const QString& sceneId)
{
    const QList<dto::GroupInformationScene> scenes
        = information.scenes.value_or(QList<dto::GroupInformationScene>());
    return std::any_of(scenes.cbegin(), scenes.cend(),
        [&sceneId](const dto::GroupInformationScene& scene) { return scene.id == sceneId; });
}

// The groups that a scene of the list lists, in the order of the groups.
QList<QString> groupsInScenes(const State& s)
{
    QSet<QString> sceneIds;
    for (const dto::Scene& scene : s.sceneList.scenes)
        sceneIds.insert(scene.id);
    QList<QString> ids;
    for (const auto& [groupId, information] : s.groupInformation) {
        const QList<dto::GroupInformationScene> scenes
            = information.scenes.value_or(QList<dto::GroupInformationScene>());
        if (std::any_of(scenes.cbegin(), scenes.cend(),
                [&sceneIds](const dto::GroupInformationScene& scene) { return sceneIds.contains(scene.id); }))
            ids.append(information.id);
    }
    return ids;
}

// The controls of the groups the scenes list, built together: a build of each group on its own went through
// all modules of the controller every time, which took the better part of a second on a large installation.
QCoro::Task<QHash<QString, GroupControls>> controlsOfGroupsInScenes(StatePtr s)
{
    QHash<QString, GroupControls> controls;
    const QList<QString> ids = groupsInScenes(*s);
    if (ids.isEmpty() || s->cancelled)
        co_return controls;
    const AggregatedGroupMapping::AggregatedGroups groups
        = co_await s->deps.aggregatedGroups->findByGroupIds(ids);
    co_await timerTurn();
    foundation::TimeSlice slice(sliceLength);
    for (const std::shared_ptr<AggregatedGroup>& group : groups) {
        if (s->cancelled)
            break;
        GroupControls read = co_await controlsOf(group);
        controls.insert(group->groupId(), std::move(read));
        co_await slice.pause();
    }
    co_return controls;
}

QCoro::Task<QList<domain::AcceptanceProtocolSceneData>> scenesData(StatePtr s)
{
    QList<domain::AcceptanceProtocolSceneData> rows;
    const QHash<QString, GroupControls> controls = co_await controlsOfGroupsInScenes(s);
    co_await timerTurn();
    foundation::TimeSlice slice(sliceLength);
    for (const dto::Scene& scene : s->sceneList.scenes) {
        if (s->cancelled)
            co_return rows;
        domain::AcceptanceProtocolSceneData row { scene.name, s->sceneList.defaultScenes.contains(scene.id),
            {} };
        for (const auto& [groupId, information] : s->groupInformation) {
            if (listsScene(information, scene.id))
                row.groups.append(sceneGroupData(information, controls.value(information.id), scene.id));
        }
        rows.append(std::move(row));
        s->step();
        co_await slice.pause();
    }
    co_return rows;
}

QList<domain::AcceptanceProtocolSequenceData> sequencerData(const State& s)
{
    QList<domain::AcceptanceProtocolSequenceData> rows;
    for (const domain::Schedule& schedule : s.deps.schedules->state())
        rows.append({ schedule.name().text(), schedule.entries() });
    return rows;
}

// The steps read from the caches of the login without waiting: a round of the event loop between two of them
// keeps it turning.
QCoro::Task<> gather(StatePtr s)
{
    s->quorvane = s->deps.quorvane();
    s->restart();
    // The first reads wait for a round of the event loop with its timers: what started the gathering (the
    // dialog that shows its progress) is drawn first, not in the same pause.
    co_await timerTurn();
    if (!co_await loadLists(s))
        co_return;
    co_await timerTurn();
    co_await loadSensorGroups(s);
    co_await timerTurn();
    if (s->cancelled)
        co_return;
    co_await loadTaskModules(s);
    co_await timerTurn();
    if (s->cancelled)
        co_return;
    s->step();
    if (s->cancelled)
        co_return;
    AcceptanceProtocolData data;
    data.networkData = co_await networkData(s);
    if (s->cancelled)
        co_return;
    data.hardwareData = co_await hardwareData(s);
    if (s->cancelled)
        co_return;
    data.userData = { s->quorvane->username().text() };
    data.devicesData = co_await devicesData(s);
    co_await timerTurn();
    data.lightGroups = co_await lightGroupsData(s);
    co_await timerTurn();
    if (s->cancelled)
        co_return;
    data.sensors = sensorsData(*s);
    co_await timerTurn();
    if (s->cancelled)
        co_return;
    data.switches = co_await switchesData(s);
    co_await timerTurn();
    if (s->cancelled)
        co_return;
    data.scenes = co_await scenesData(s);
    if (s->cancelled)
        co_return;
    data.sequences = sequencerData(*s);
    if (s->cancelled)
        co_return;
    s->complete(std::move(data));
}

} // namespace

RestAcceptanceProtocolDataFetcher::RestAcceptanceProtocolDataFetcher(Dependencies dependencies)
    : m_state(std::make_shared<State>(std::move(dependencies)))
{
}

RestAcceptanceProtocolDataFetcher::~RestAcceptanceProtocolDataFetcher() = default;

QCoro::Task<> RestAcceptanceProtocolDataFetcher::fetchData()
{
    const StatePtr state = m_state;
    if (state->lock.isLocked())
        co_return;
    auto guard = co_await state->lock.lock();
    co_await gather(state);
}

QCoro::Task<> RestAcceptanceProtocolDataFetcher::cancel()
{
    m_state->cancelled = true;
    co_return;
}

foundation::Stream<int> RestAcceptanceProtocolDataFetcher::progress() const
{
    return m_state->progress.stream();
}

const std::optional<AcceptanceProtocolData>& RestAcceptanceProtocolDataFetcher::data() const
{
    return m_state->data;
}

} // namespace infra
