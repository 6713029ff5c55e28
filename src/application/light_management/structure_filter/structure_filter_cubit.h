#pragma once

#include "application/light_management/device_management/get_lights_state.h"
#include "application/light_management/group_management/group_state.h"
#include "application/light_management/scene_management/scene_state.h"
#include "application/light_management/structure_filter/structure_filter_state.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/schedule/schedule.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace app {

// Narrows the session's lists to one floor or room and chooses between floor plan and lists. On an apex
// controller the floor plan is the first view, and the first floor with room outlines opens by itself.
// The filter runs again whenever the buildings or the groups of the rooms change; a run that a newer
// selection, reset or publication overtook publishes nothing, so the latest choice wins. Each filter
// operation hands back its argument untouched while nothing is selected.
class StructureFilterCubit : public BlocListenersMixin<foundation::Cubit<StructureFilterState>>
{
public:
    StructureFilterCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::StructureGroupRelations> relations,
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<StructureNotifier> notifier, std::shared_ptr<domain::LightSceneRepository> scenes,
        std::shared_ptr<const domain::Quorvane> quorvane);

    // Selects a floor or a room; an id of neither changes nothing. Ends when the new state is published;
    // a failed read fails it and keeps the previous state.
    QCoro::Task<> selectStructure(QString id, std::optional<bool> hasGeometry = std::nullopt);
    void resetFilter(std::optional<bool> hasGeometry = std::nullopt,
        std::optional<bool> isFloorPlanVisible = std::nullopt);
    // Turning the plan on while the selection has no outline selects the first floor with outlines.
    void isFloorPlanVisible(bool visible);

    bool shouldShowViewToggle() const;
    bool showingFloorPlan() const;
    QString selectedStructureName() const;
    QString selectedFloorName() const;

    foundation::OrderedSet<domain::Group> filterGroups(foundation::OrderedSet<domain::Group> groups) const;
    // Rows without a loaded group leave while a filter is active.
    QList<GroupState> filterGroupStates(QList<GroupState> states) const;
    // The places in `states` of the rows filterGroupStates keeps, in order: a grid can show those rows of the
    // holder's list without copying hundreds of groups.
    QList<qsizetype> keptGroupStates(const QList<GroupState>& states) const;
    foundation::OrderedSet<domain::LightScene> filterLightScenes(
        foundation::OrderedSet<domain::LightScene> scenes) const;
    // A scene passes once it sets a filtered group, so a scene that sets none is hidden while filtering.
    foundation::OrderedSet<SceneState> filterSceneStates(foundation::OrderedSet<SceneState> states) const;
    GetLightsLoaded filterLightsState(GetLightsLoaded lights) const;
    domain::PhysicalDeviceSet filterPhysicalDevices(domain::PhysicalDeviceSet devices) const;
    QList<domain::Schedule> filterSchedules(QList<domain::Schedule> schedules) const;

private:
    using Rooms = foundation::OrderedSet<domain::Room>;

    void checkQuorvaneSystem();
    void onPublication();
    QCoro::Task<> onUpdate();
    bool shouldAutomaticallyEnterFloorPlanMode(bool hasGeometry) const;
    QCoro::Task<> showInitialFloorPlan(bool hasGeometry);
    // With `rereadUnchanged` false, a selection whose rooms and groups the settled state already shows
    // takes its scenes and lights from that state instead of reading them again.
    QCoro::Task<> updateStructure(
        QString id, Rooms rooms, std::optional<bool> hasGeometry, bool rereadUnchanged = true);
    // The settled state shows the selection's rooms as they are, and the groups of rooms were not published
    // since: its groups and devices are those of the rooms (a publication that renamed the building).
    bool showsSettledRooms(const QString& id, const Rooms& rooms, quint64 relations) const;
    // Settles the run without reading: only the flags of the view may change.
    void keepSettled(quint64 generation, bool floorPlan, std::optional<bool> hasGeometry);
    void setFlags(StructureFilterState& next, bool floorPlan, std::optional<bool> hasGeometry) const;
    bool planVisible(bool floorPlan) const;
    bool showsSettled(const QString& id, const Rooms& rooms,
        const foundation::OrderedSet<domain::Group>& groups,
        const foundation::OrderedSet<QString>& deviceIds) const;
    std::optional<domain::Floor> firstFloorWithGeometry() const;
    bool isFloorOrRoom(const QString& id) const;
    foundation::OrderedSet<QString> filteredGroupIds() const;
    foundation::OrderedSet<QString> filteredSceneIds() const;

    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::StructureGroupRelations> m_relations;
    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<StructureNotifier> m_notifier;
    std::shared_ptr<domain::LightSceneRepository> m_scenes;
    std::shared_ptr<const domain::Quorvane> m_quorvane;
    // The latest choice, also while its run still reads; "" after a reset.
    QString m_selectedId;
    // Counts runs and resets; a run publishes only while it is the latest.
    quint64 m_generation = 0;
    // The run whose reads the state shows.
    quint64 m_settledGeneration = 0;
    // Counts publications of the groups of rooms; the settled run's groups are those of its count.
    quint64 m_relationsPublications = 0;
    quint64 m_settledRelations = 0;
};

} // namespace app
