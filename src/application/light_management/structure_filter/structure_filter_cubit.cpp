#include "application/light_management/structure_filter/structure_filter_cubit.h"

#include "foundation/async/fire_and_forget.h"
#include "foundation/async/zero_pause.h"
#include "misc/state_listeners.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace app {
namespace {

using domain::Room;
using Ids = foundation::OrderedSet<QString>;

bool anyHasGeometry(const foundation::OrderedSet<Room>& rooms)
{
    return std::ranges::any_of(rooms, [](const Room& room) { return room.hasGeometry(); });
}

// Every logical id of the physical lights that carry one of `deviceIds`.
QCoro::Task<Ids> lightIdsOf(std::shared_ptr<domain::PhysicalDeviceRepository> repository, Ids deviceIds)
{
    auto reading = repository->findByIds(std::move(deviceIds));
    const domain::PhysicalDeviceSet devices = co_await std::move(reading);
    Ids ids;
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (device->deviceType() != domain::DeviceType::light)
            continue;
        for (const QString& logicalId : device->logicalDeviceIds())
            ids.insert(logicalId);
    }
    co_return ids;
}

// The elements whose key passes `keep`, in order.
template <typename Set, typename Keep> Set kept(const Set& values, Keep keep)
{
    Set result;
    for (const auto& value : values) {
        if (keep(value))
            result.insert(value);
    }
    return result;
}

} // namespace

StructureFilterCubit::StructureFilterCubit(std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<domain::StructureGroupRelations> relations,
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<StructureNotifier> notifier, std::shared_ptr<domain::LightSceneRepository> scenes,
    std::shared_ptr<const domain::Quorvane> quorvane)
    : BlocListenersMixin(StructureFilterState {})
    , m_buildings(std::move(buildings))
    , m_relations(std::move(relations))
    , m_physicalDevices(std::move(physicalDevices))
    , m_notifier(std::move(notifier))
    , m_scenes(std::move(scenes))
    , m_quorvane(std::move(quorvane))
{
    checkQuorvaneSystem();
    // The first update at once, from the buildings' registration: a second one, from the relations', would
    // filter the large installation's floor again (~10 ms) and drop the first.
    foundation::listenToState(listeners(), *m_buildings, [this](const auto&) { onPublication(); });
    foundation::listenToState(
        listeners(), *m_relations,
        [this](const auto&) {
            ++m_relationsPublications;
            onPublication();
        },
        false);
}

QCoro::Task<> StructureFilterCubit::selectStructure(QString id, std::optional<bool> hasGeometry)
{
    if (!isFloorOrRoom(id))
        co_return;
    m_selectedId = id;
    Rooms rooms = m_buildings->getRoomsOf(id);
    auto updating = updateStructure(std::move(id), std::move(rooms), hasGeometry);
    co_await std::move(updating);
}

void StructureFilterCubit::resetFilter(
    std::optional<bool> hasGeometry, std::optional<bool> isFloorPlanVisible)
{
    ++m_generation;
    m_selectedId.clear();
    StructureFilterState next = state();
    const bool visible = isFloorPlanVisible.value_or(next.isFloorPlanVisible);
    // One publication: the floor plans never see the reset's list view in between.
    m_notifier->update(QString(), QString(), visible);
    next.filterActive = false;
    next.selectedStructureId.clear();
    next.rooms = Rooms {};
    next.filteredGroups = foundation::OrderedSet<domain::Group> {};
    next.isFloorPlanVisible = visible;
    next.structureHasGeometry = hasGeometry.value_or(next.structureHasGeometry);
    emit(std::move(next));
}

void StructureFilterCubit::isFloorPlanVisible(bool visible)
{
    m_notifier->setFloorPlanMode(visible);
    StructureFilterState next = state();
    next.isFloorPlanVisible = visible;
    emit(std::move(next));
    const bool cannotShowSelection
        = visible && (state().selectedStructureId.isEmpty() || !anyHasGeometry(*state().rooms));
    if (!cannotShowSelection)
        return;
    // Without any floor with outlines the flag is all there is to set.
    if (const std::optional<domain::Floor> floor = firstFloorWithGeometry())
        foundation::fireAndForget(selectStructure(floor->id()), QStringLiteral("structure filter"));
}

bool StructureFilterCubit::shouldShowViewToggle() const
{
    return m_quorvane->features().contains(domain::QuorvaneFeature::apex) && state().structureHasGeometry;
}

bool StructureFilterCubit::showingFloorPlan() const
{
    return state().isFloorPlanVisible && shouldShowViewToggle();
}

QString StructureFilterCubit::selectedStructureName() const
{
    const QString& id = state().selectedStructureId;
    if (!isFloorOrRoom(id))
        return {};
    const auto node = m_buildings->getStructure<domain::StructureNode>(id);
    return std::visit([](const auto& held) { return held.name().text(); }, *node);
}

QString StructureFilterCubit::selectedFloorName() const
{
    const QString& id = state().selectedStructureId;
    if (id.isEmpty())
        return {};
    const std::optional<domain::Floor> floor = m_buildings->getFloorById(id);
    return floor ? floor->name().text() : QString();
}

foundation::OrderedSet<domain::Group> StructureFilterCubit::filterGroups(
    foundation::OrderedSet<domain::Group> groups) const
{
    if (!state().filterActive)
        return groups;
    const Ids ids = filteredGroupIds();
    return kept(groups, [&ids](const domain::Group& group) { return ids.contains(group.id()); });
}

QList<GroupState> StructureFilterCubit::filterGroupStates(QList<GroupState> states) const
{
    if (!state().filterActive)
        return states;
    QList<GroupState> result;
    for (const qsizetype place : keptGroupStates(states))
        result.append(states.at(place));
    return result;
}

QList<qsizetype> StructureFilterCubit::keptGroupStates(const QList<GroupState>& states) const
{
    QList<qsizetype> places;
    places.reserve(states.size());
    const bool active = state().filterActive;
    const Ids ids = active ? filteredGroupIds() : Ids {};
    for (qsizetype place = 0; place < states.size(); ++place) {
        const GroupState& row = states.at(place);
        if (!active || (row.group && ids.contains(row.group->id())))
            places.append(place);
    }
    return places;
}

foundation::OrderedSet<domain::LightScene> StructureFilterCubit::filterLightScenes(
    foundation::OrderedSet<domain::LightScene> scenes) const
{
    if (!state().filterActive)
        return scenes;
    const Ids ids = filteredSceneIds();
    return kept(scenes, [&ids](const domain::LightScene& scene) { return ids.contains(scene.id()); });
}

foundation::OrderedSet<SceneState> StructureFilterCubit::filterSceneStates(
    foundation::OrderedSet<SceneState> states) const
{
    if (!state().filterActive)
        return states;
    const Ids ids = filteredGroupIds();
    return kept(states, [&ids](const SceneState& row) {
        return std::ranges::any_of(
            row.scene.groupIds(), [&ids](const QString& id) { return ids.contains(id); });
    });
}

GetLightsLoaded StructureFilterCubit::filterLightsState(GetLightsLoaded lights) const
{
    if (!state().filterActive)
        return lights;
    const Ids& ids = *state().filteredLogicalLightIds;
    const auto inRooms = [&ids](const domain::Light& light) { return ids.contains(light.id()); };
    return GetLightsLoaded {
        .tunableWhiteLights = kept(lights.tunableWhiteLights, inRooms),
        .dimmableLights = kept(lights.dimmableLights, inRooms),
        .onOffLights = kept(lights.onOffLights, inRooms),
        .emergencyLights = kept(lights.emergencyLights, inRooms),
    };
}

domain::PhysicalDeviceSet StructureFilterCubit::filterPhysicalDevices(domain::PhysicalDeviceSet devices) const
{
    if (!state().filterActive)
        return devices;
    const Ids& ids = *state().filteredDeviceIds;
    return kept(devices, [&ids](const domain::PhysicalDeviceValue& device) {
        return std::ranges::any_of(
            device->logicalDeviceIds(), [&ids](const QString& id) { return ids.contains(id); });
    });
}

QList<domain::Schedule> StructureFilterCubit::filterSchedules(QList<domain::Schedule> schedules) const
{
    if (!state().filterActive)
        return schedules;
    const Ids ids = filteredSceneIds();
    QList<domain::Schedule> result;
    for (const domain::Schedule& schedule : std::as_const(schedules)) {
        const bool callsFilteredScene = std::ranges::any_of(schedule.entries(),
            [&ids](const domain::ScheduleEntry& entry) { return ids.contains(entry.output().id()); });
        if (callsFilteredScene)
            result.append(schedule);
    }
    return result;
}

void StructureFilterCubit::checkQuorvaneSystem()
{
    if (!m_quorvane->features().contains(domain::QuorvaneFeature::apex))
        return;
    m_notifier->setFloorPlanMode(true);
    StructureFilterState next = state();
    next.isFloorPlanVisible = true;
    emit(std::move(next));
}

void StructureFilterCubit::onPublication()
{
    foundation::fireAndForget(onUpdate(), QStringLiteral("structure filter"));
}

QCoro::Task<> StructureFilterCubit::onUpdate()
{
    const auto& buildings = m_buildings->state();
    const bool hasGeometry = std::ranges::any_of(
        buildings, [](const domain::Building& building) { return building.hasGeometry(); });
    const bool anyFloor = std::ranges::any_of(
        buildings, [](const domain::Building& building) { return building.hasChildren(); });
    if (!anyFloor) {
        resetFilter(hasGeometry);
        co_return;
    }
    if (shouldAutomaticallyEnterFloorPlanMode(hasGeometry)) {
        auto showing = showInitialFloorPlan(hasGeometry);
        co_await std::move(showing);
        co_return;
    }
    Rooms rooms = m_buildings->getRoomsOf(m_selectedId);
    if (rooms.isEmpty()) {
        resetFilter(hasGeometry);
        co_return;
    }
    // A publication that left the selection's rooms and groups as they were (a building renamed, a device
    // placed elsewhere) reads the scenes of hundreds of groups again for nothing.
    auto updating = updateStructure(m_selectedId, std::move(rooms), hasGeometry, false);
    co_await std::move(updating);
}

bool StructureFilterCubit::shouldAutomaticallyEnterFloorPlanMode(bool hasGeometry) const
{
    return hasGeometry && state().isFloorPlanVisible && m_selectedId.isEmpty()
        && state().isShowingInitialFloorPlanAfterConnect;
}

QCoro::Task<> StructureFilterCubit::showInitialFloorPlan(bool hasGeometry)
{
    m_notifier->setFloorPlanMode(true);
    const std::optional<domain::Floor> floor = firstFloorWithGeometry();
    if (!floor)
        co_return;
    auto selecting = selectStructure(floor->id(), hasGeometry);
    co_await std::move(selecting);
}

QCoro::Task<> StructureFilterCubit::updateStructure(
    QString id, Rooms rooms, std::optional<bool> hasGeometry, bool rereadUnchanged)
{
    QPointer self(this);
    const quint64 generation = ++m_generation;
    const bool floorPlan = anyHasGeometry(rooms) && m_notifier->value().isFloorPlanMode;
    const std::optional<domain::Floor> floor = m_buildings->getFloorById(id);
    m_notifier->update(floor ? floor->id() : QString(), id, floorPlan);
    const quint64 relations = m_relationsPublications;
    if (!rereadUnchanged && showsSettledRooms(id, rooms, relations)) {
        keepSettled(generation, floorPlan, hasGeometry);
        co_return;
    }

    // The reads start in a turn of posted calls: there each sliced loop below counts the turn's whole time
    // and gives way once it is used up. In the caller's turn (a tap, a timer) each loop counted only its own
    // time, and the scenes of a large installation were read in one stretch of the UI thread.
    co_await foundation::zeroPause();
    if (!self || generation != self->m_generation)
        co_return;

    foundation::OrderedSet<domain::Group> groups;
    Ids groupIds;
    Ids deviceIds;
    for (const Room& room : rooms) {
        // A group lies in many rooms of a floor: it is copied once, with all its device ids.
        for (const domain::Group& group : m_relations->getGroups(room.id())) {
            if (groupIds.insert(group.id()))
                groups.insert(group);
        }
        for (const QString& deviceId : room.deviceIds())
            deviceIds.insert(deviceId);
    }

    StructureFilterState::Scenes filteredScenes = state().filteredScenes;
    StructureFilterState::Ids lightIds = state().filteredLogicalLightIds;
    if (rereadUnchanged || !showsSettled(id, rooms, groups, deviceIds)) {
        const auto scenes = m_scenes;
        const auto physicalDevices = m_physicalDevices;
        auto readingScenes = scenes->findByGroupIds(std::move(groupIds));
        filteredScenes = co_await std::move(readingScenes);
        // The devices are read, and the state published, each in a turn of its own: the end of one step and
        // the start of the next made turns of ~10 ms (a large floor's state takes milliseconds to compare and
        // replace).
        co_await foundation::zeroPause();
        auto readingLights = lightIdsOf(physicalDevices, deviceIds);
        lightIds = co_await std::move(readingLights);
        co_await foundation::zeroPause();
        if (!self || generation != self->m_generation)
            co_return;
    }
    m_settledGeneration = generation;
    m_settledRelations = relations;
    StructureFilterState next = state();
    next.filterActive = true;
    next.selectedStructureId = id;
    next.rooms = std::move(rooms);
    next.filteredGroups = std::move(groups);
    next.filteredScenes = std::move(filteredScenes);
    next.filteredDeviceIds = std::move(deviceIds);
    next.filteredLogicalLightIds = std::move(lightIds);
    setFlags(next, floorPlan, hasGeometry);
    emit(std::move(next));
}

void StructureFilterCubit::keepSettled(quint64 generation, bool floorPlan, std::optional<bool> hasGeometry)
{
    m_settledGeneration = generation;
    const StructureFilterState& shown = state();
    // Copying and comparing the state of hundreds of rooms and groups is left out when no flag changes.
    if (planVisible(floorPlan) == shown.isFloorPlanVisible
        && hasGeometry.value_or(shown.structureHasGeometry) == shown.structureHasGeometry
        && !shown.isShowingInitialFloorPlanAfterConnect)
        return;
    StructureFilterState next = shown;
    setFlags(next, floorPlan, hasGeometry);
    emit(std::move(next));
}

void StructureFilterCubit::setFlags(
    StructureFilterState& next, bool floorPlan, std::optional<bool> hasGeometry) const
{
    next.isFloorPlanVisible = planVisible(floorPlan);
    next.structureHasGeometry = hasGeometry.value_or(next.structureHasGeometry);
    next.isShowingInitialFloorPlanAfterConnect = false;
}

bool StructureFilterCubit::planVisible(bool floorPlan) const
{
    // The view may have been switched while the run read.
    return floorPlan && m_notifier->value().isFloorPlanMode;
}

bool StructureFilterCubit::showsSettledRooms(const QString& id, const Rooms& rooms, quint64 relations) const
{
    const StructureFilterState& shown = state();
    return m_settledGeneration + 1 == m_generation && m_settledRelations == relations && shown.filterActive
        && shown.selectedStructureId == id && *shown.rooms == rooms;
}

bool StructureFilterCubit::showsSettled(const QString& id, const Rooms& rooms,
    const foundation::OrderedSet<domain::Group>& groups, const Ids& deviceIds) const
{
    const StructureFilterState& shown = state();
    return m_settledGeneration + 1 == m_generation && shown.filterActive && shown.selectedStructureId == id
        && *shown.rooms == rooms && *shown.filteredGroups == groups && *shown.filteredDeviceIds == deviceIds;
}

std::optional<domain::Floor> StructureFilterCubit::firstFloorWithGeometry() const
{
    for (const domain::Building& building : m_buildings->state()) {
        for (const domain::Floor& floor : building.floors()) {
            if (floor.hasGeometry())
                return floor;
        }
    }
    return std::nullopt;
}

bool StructureFilterCubit::isFloorOrRoom(const QString& id) const
{
    if (id.isEmpty())
        return false;
    const auto node = m_buildings->getStructure<domain::StructureNode>(id);
    return node
        && (std::holds_alternative<domain::Floor>(*node) || std::holds_alternative<domain::Room>(*node));
}

Ids StructureFilterCubit::filteredGroupIds() const
{
    Ids ids;
    for (const domain::Group& group : *state().filteredGroups)
        ids.insert(group.id());
    return ids;
}

Ids StructureFilterCubit::filteredSceneIds() const
{
    Ids ids;
    for (const domain::LightScene& scene : *state().filteredScenes)
        ids.insert(scene.id());
    return ids;
}

} // namespace app
