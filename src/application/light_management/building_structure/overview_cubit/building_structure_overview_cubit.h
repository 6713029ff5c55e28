#pragma once

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"
#include "application/light_management/building_structure/overview_cubit/structure_entity_type.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_factory/building_factory.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/state/cubit.h"
#include "misc/uuid_service.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace app {

// The buildings of the structure editor with the groups of each room, and every edit of buildings, floors
// and rooms. An edit of a building's floors or rooms transforms the building as the repository holds it
// when the edit's turn comes, so edits started together all land; the state follows the repository's
// publications. A name is trimmed and must be 1 to 40 characters long, else the edit fails with
// `nameValidation` and writes nothing; a failed write fails the edit with the repository's error.
class BuildingStructureOverviewCubit
    : public BlocListenersMixin<foundation::Cubit<BuildingStructureOverviewState>>
{
public:
    BuildingStructureOverviewCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<const domain::BuildingFactory> factory,
        std::shared_ptr<domain::StructureGroupRelations> relations,
        std::shared_ptr<const foundation::UuidService> uuidService,
        std::shared_ptr<const domain::Quorvane> quorvane);

    QCoro::Task<> createBuilding(QString name);
    QCoro::Task<> createFloor(QString name, QString buildingId);
    QCoro::Task<> createRoom(QString name, QString floorId);
    QCoro::Task<> renameBuilding(QString buildingId, QString text);
    QCoro::Task<> renameFloor(QString floorId, QString text);
    QCoro::Task<> renameRoom(QString roomId, QString text);
    QCoro::Task<> deleteBuilding(QString buildingId);
    QCoro::Task<> deleteFloor(QString floorId);
    QCoro::Task<> deleteRoom(QString roomId);
    // Indices outside the lists fail with `wrongConfiguration` and write nothing.
    QCoro::Task<> moveFloor(QString buildingId, qsizetype oldIndex, qsizetype newIndex);
    QCoro::Task<> moveRoom(QString buildingId, qsizetype oldRoomIndex, qsizetype oldFloorIndex,
        qsizetype newRoomIndex, qsizetype newFloorIndex);
    QCoro::Task<> duplicateFloor(QString floorId);

    // The names a naming dialog refuses: every building's name for a building, else the current name.
    foundation::OrderedSet<QString> getExistingNames(
        StructureEntityType type, const std::optional<QString>& currentName = std::nullopt) const;
    bool isApex() const;

private:
    using Change = std::function<domain::Building(const domain::Building&)>;

    void onUpdate();
    // Publishes `addingNewEntity`, then starts the edit; after a failure the flag is taken back.
    QCoro::Task<> whileAdding(std::function<QCoro::Task<>()> start);
    QCoro::Task<> edit(QString id, Change change);

    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<const domain::BuildingFactory> m_factory;
    std::shared_ptr<domain::StructureGroupRelations> m_relations;
    std::shared_ptr<const foundation::UuidService> m_uuidService;
    std::shared_ptr<const domain::Quorvane> m_quorvane;
};

} // namespace app
