#pragma once

#include "infrastructure/light_management/building_structure/building_project_converter.h"
#include "infrastructure/rest_api/rest_api/i_structure_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace infra {

// The requests that turn a stored building into an edited one: the project when its own fields changed,
// then depth first along the new structure each new floor or room (created with everything in it) and each
// changed or moved one (a moved one takes its new place as sort index), and only then the deletions: the
// positions a kept room lost, the rooms a kept floor lost, the floors the building lost. A room that moved
// to another floor is thus created there before it is deleted where it was.
class BuildingWritePlan
{
public:
    using Write = std::function<QCoro::Task<>()>;

    BuildingWritePlan(std::shared_ptr<IStructureRestApi> restApi,
        std::shared_ptr<const BuildingProjectConverter> converter,
        BuildingProjectConverter::DevicePaths readPaths);

    // Converts every record before anything is sent, so a building that cannot be written sends nothing.
    // `project` is the updated building as a project record when its own fields changed (the whole project is
    // written then), converted by the caller; none otherwise.
    QList<Write> writes(const domain::Building& stored, const domain::Building& updated,
        std::optional<dto::Project> project) const;

private:
    struct Plan
    {
        QList<Write> changes;
        QList<Write> positionDeletions;
        QList<Write> roomDeletions;
        QList<Write> floorDeletions;
    };

    void planFloors(const QString& projectId, const QList<domain::Floor>& oldFloors,
        const QList<domain::Floor>& newFloors, Plan& plan) const;
    void planRooms(const QString& projectId, const QString& floorId, const QList<domain::Room>& oldRooms,
        const QList<domain::Room>& newRooms, Plan& plan) const;
    void planPositionDeletions(const QString& projectId, const QString& floorId, const domain::Room& oldRoom,
        const domain::Room& newRoom, Plan& plan) const;

    std::shared_ptr<IStructureRestApi> m_restApi;
    std::shared_ptr<const BuildingProjectConverter> m_converter;
    BuildingProjectConverter::DevicePaths m_readPaths;
};

} // namespace infra
