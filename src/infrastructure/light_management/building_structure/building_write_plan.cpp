/*
 * Compares a stored building with an edited one and returns the requests between them as callables
 * that have not started yet. The walk goes from floors to rooms to positions, matches old and new
 * by id, and sorts each request into one of the lists of a Plan, which are joined at the end. Each
 * callable owns the API pointer, the ids and the record it sends, so the list can outlive the plan
 * object. The caller runs the callables in list order and keeps the list until the last one has
 * finished, since a running request may still read what its callable holds.
 */
#include "infrastructure/light_management/building_structure/building_write_plan.h"

#include <QHash>
#include <QSet>

namespace infra {
namespace {

// Where each id first occurs: a search of the old list for each new element made the plan of a floor of
// thousands of rooms take quadratic time.
template <typename T> QHash<QString, qsizetype> firstIndexOfIds(const QList<T>& entities)
{
    // Filled from the back, so that for a repeated id the lowest index is inserted last and stays:
    // A, B, A gives A = 0 and B = 1.
    QHash<QString, qsizetype> indices;
    indices.reserve(entities.size());
    for (qsizetype i = entities.size() - 1; i >= 0; --i)
        indices.insert(entities.at(i).id(), i);
    return indices;
}

// The very same list (a copy that was not changed since) holds nothing to write: a renamed building keeps
// its floors.
template <typename T> bool sameList(const QList<T>& a, const QList<T>& b)
{
    // Qt's lists share their data until one of them is changed, so equal pointers and sizes mean
    // equal content. Lists with equal content but separate data count as different; that only
    // costs the element-by-element comparison.
    return a.size() == b.size() && a.constData() == b.constData();
}

// Drops the result: the writes are read back as a whole afterwards.
QCoro::Task<> discarding(QCoro::Task<QString> write)
{
    // A failure of the request is thrown on from here, so a caller awaiting the writes in turn
    // does not reach the next one.
    co_await std::move(write);
}

} // namespace

BuildingWritePlan::BuildingWritePlan(std::shared_ptr<IStructureRestApi> restApi,
    std::shared_ptr<const BuildingProjectConverter> converter,
    BuildingProjectConverter::DevicePaths readPaths)
    : m_restApi(std::move(restApi))
    , m_converter(std::move(converter))
    , m_readPaths(std::move(readPaths))
{
}

QList<BuildingWritePlan::Write> BuildingWritePlan::writes(const domain::Building& stored,
    const domain::Building& updated, std::optional<dto::Project> project) const
{
    Plan plan;
    const QString projectId = updated.id();
    if (project) {
        Write put = [api = m_restApi, projectId, record = std::move(*project)] {
            return discarding(api->updateProject(projectId, record));
        };
        plan.changes.append(std::move(put));
    }
    if (!sameList(stored.floors(), updated.floors()))
        planFloors(projectId, stored.floors(), updated.floors(), plan);
    // Deletions come last and from the inside out. Those of positions and rooms concern only what
    // is kept around them: a floor that is gone adds a single deletion of its own and none for its
    // rooms.
    return plan.changes + plan.positionDeletions + plan.roomDeletions + plan.floorDeletions;
}

void BuildingWritePlan::planFloors(const QString& projectId, const QList<domain::Floor>& oldFloors,
    const QList<domain::Floor>& newFloors, Plan& plan) const
{
    const QHash<QString, qsizetype> oldIndices = firstIndexOfIds(oldFloors);
    for (qsizetype i = 0; i < newFloors.size(); ++i) {
        const domain::Floor& floor = newFloors.at(i);
        const qsizetype oldIndex = oldIndices.value(floor.id(), -1);
        // A new floor's record already contains its rooms and their positions, so the loop goes on
        // without planning them one by one.
        if (oldIndex < 0) {
            Write post
                = [api = m_restApi, projectId, record = m_converter->floorToDto(i, floor, m_readPaths)] {
                      return discarding(api->createFloor(projectId, record));
                  };
            plan.changes.append(std::move(post));
            continue;
        }
        const domain::Floor& oldFloor = oldFloors.at(oldIndex);
        // A floor that only changed its place is written too, as its sortIndex is its index. When
        // A is removed from A, B, C, B moves from 1 to 0 and C from 2 to 1, so both are updated
        // before A is deleted.
        if (!oldFloor.isShallowEqualTo(floor) || oldIndex != i) {
            Write put
                = [api = m_restApi, projectId, record = m_converter->floorToDto(i, floor, m_readPaths)] {
                      return discarding(api->updateFloor(projectId, record));
                  };
            plan.changes.append(std::move(put));
        }
        // Runs whether or not the floor itself was written, since changed rooms need requests of
        // their own and lost rooms need deletions.
        if (!sameList(oldFloor.rooms(), floor.rooms()))
            planRooms(projectId, floor.id(), oldFloor.rooms(), floor.rooms(), plan);
    }
    const QHash<QString, qsizetype> newIndices = firstIndexOfIds(newFloors);
    for (const domain::Floor& oldFloor : oldFloors) {
        if (newIndices.contains(oldFloor.id()))
            continue;
        Write remove = [api = m_restApi, projectId, floorId = oldFloor.id()] {
            return api->deleteFloor(projectId, floorId);
        };
        plan.floorDeletions.append(std::move(remove));
    }
}

void BuildingWritePlan::planRooms(const QString& projectId, const QString& floorId,
    const QList<domain::Room>& oldRooms, const QList<domain::Room>& newRooms, Plan& plan) const
{
    const QHash<QString, qsizetype> oldIndices = firstIndexOfIds(oldRooms);
    for (qsizetype j = 0; j < newRooms.size(); ++j) {
        const domain::Room& room = newRooms.at(j);
        const qsizetype oldIndex = oldIndices.value(room.id(), -1);
        // Only this floor's old rooms are searched, so a room that came from another floor counts
        // as new and is created with all it contains.
        if (oldIndex < 0) {
            Write post = [api = m_restApi, projectId, floorId,
                             record = m_converter->roomToDto(j, room, m_readPaths)] {
                return discarding(api->createRoom(projectId, floorId, record));
            };
            plan.changes.append(std::move(post));
            continue;
        }
        const domain::Room& oldRoom = oldRooms.at(oldIndex);
        // Compares the whole room rather than its own fields alone, because positions have no
        // create or update request in this plan: an added or moved position reaches the controller
        // inside its room's record.
        if (!(oldRoom == room) || oldIndex != j) {
            Write put = [api = m_restApi, projectId, floorId,
                            record = m_converter->roomToDto(j, room, m_readPaths)] {
                return discarding(api->updateRoom(projectId, floorId, record));
            };
            plan.changes.append(std::move(put));
        }
        // Lost positions get explicit deletions in addition to the room's update, which is sent
        // earlier.
        planPositionDeletions(projectId, floorId, oldRoom, room, plan);
    }
    const QHash<QString, qsizetype> newIndices = firstIndexOfIds(newRooms);
    for (const domain::Room& oldRoom : oldRooms) {
        if (newIndices.contains(oldRoom.id()))
            continue;
        Write remove = [api = m_restApi, projectId, floorId, roomId = oldRoom.id()] {
            return api->deleteRoom(projectId, floorId, roomId);
        };
        plan.roomDeletions.append(std::move(remove));
    }
}

void BuildingWritePlan::planPositionDeletions(const QString& projectId, const QString& floorId,
    const domain::Room& oldRoom, const domain::Room& newRoom, Plan& plan) const
{
    QSet<QString> keptIds;
    keptIds.reserve(qsizetype(newRoom.devicePositions().size()));
    for (const domain::DevicePosition& position : newRoom.devicePositions())
        keptIds.insert(position.id());
    // Matched by id alone: a position that kept its id but has new coordinates is not deleted.
    for (const domain::DevicePosition& position : oldRoom.devicePositions()) {
        if (keptIds.contains(position.id()))
            continue;
        Write remove
            = [api = m_restApi, projectId, floorId, roomId = oldRoom.id(), positionId = position.id()] {
                  return api->deleteDevicePosition(projectId, floorId, roomId, positionId);
              };
        plan.positionDeletions.append(std::move(remove));
    }
}

} // namespace infra
