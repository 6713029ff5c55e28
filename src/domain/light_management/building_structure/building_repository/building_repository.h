#pragma once

#include "domain/light_management/building_structure/building_repository/building_index.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/mixins/create_mixin.h"
#include "domain/light_management/mixins/delete_mixin.h"
#include "domain/repositories/reactive_repository.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace domain {

// Any node of the structure tree, for look-ups that do not ask for one kind.
using StructureNode = std::variant<Building, Floor, Room, DevicePosition>;

// All buildings of the connected controller, with look-ups of any node of their trees by id. The look-ups
// are synchronous on the current set and answer none or the empty set when nothing matches; a look-up by id
// goes through an index of the set, made anew with each published set. getById answers the building
// holding the node of that id, so update and handleUpdate accept the id of any node. A subclass may hand in
// the index of a set it is about to publish, made beforehand (off the event loop).
class BuildingRepository : public ReactiveRepository<Building>,
                           public CreateMixin<Building>,
                           public DeleteMixin<Building>
{
public:
    BuildingRepository();

    // Replaces the set by the buildings read from the controller; fails with DomainErrorException(unknown)
    // and keeps the set.
    virtual QCoro::Task<> reload() = 0;
    // Starts reading the buildings now and returns the reload (to run once) that publishes that read in its
    // turn. This one reads only when the reload runs; the returned reload must not outlive the repository.
    virtual std::function<QCoro::Task<>()> reloadReadingAhead();

    // The nearest node of kind T (Building, Floor, Room, DevicePosition, or StructureNode for any) that is
    // or encloses the node with that id.
    template <typename T> std::optional<T> getStructure(const QString& id) const;

    std::optional<Building> getById(const QString& id) const override { return getStructure<Building>(id); }
    std::optional<Floor> getFloorById(const QString& id) const { return getStructure<Floor>(id); }
    std::optional<Room> getRoomById(const QString& id) const { return getStructure<Room>(id); }
    std::optional<DevicePosition> getDevicePositionById(const QString& id) const
    {
        return getStructure<DevicePosition>(id);
    }

    // Without an id every room; the empty id none; else the room itself or the rooms below the node.
    foundation::OrderedSet<Room> getRoomsOf(const std::optional<QString>& id = std::nullopt) const
    {
        return nodesOf<Room>(id);
    }
    foundation::OrderedSet<DevicePosition> getDevicePositionsOf(
        const std::optional<QString>& id = std::nullopt) const
    {
        return nodesOf<DevicePosition>(id);
    }

    // The first building, in set order, whose name has that text.
    std::optional<Building> getByName(const Name& name) const;
    // The device ids placed on any device position of any building, in tree order. Made with the index:
    // pages ask for them on opening and on every publication, and a walk of all positions took milliseconds.
    const foundation::OrderedSet<QString>& placedDeviceIds() const { return m_index->placedDeviceIds(); }

protected:
    // Publishes `buildings` as setState does, taking `index` as their index when it was made of an equal set.
    void setIndexedState(EntitySet buildings, std::shared_ptr<const BuildingIndex> index);

private:
    template <typename T>
    static std::optional<T> pick(
        const Building* building, const Floor* floor, const Room* room, const DevicePosition* position);
    template <typename T> foundation::OrderedSet<T> nodesOf(const std::optional<QString>& id) const;

    std::shared_ptr<const BuildingIndex> m_index;
    // Handed in for the set being published, taken by its first listener.
    std::shared_ptr<const BuildingIndex> m_preparedIndex;
};

namespace building_repository_detail {

template <typename Node> constexpr int depth = 0;
template <> inline constexpr int depth<Floor> = 1;
template <> inline constexpr int depth<Room> = 2;
template <> inline constexpr int depth<DevicePosition> = 3;

inline const QList<Floor>& childrenOf(const Building& building)
{
    return building.floors();
}
inline const QList<Room>& childrenOf(const Floor& floor)
{
    return floor.rooms();
}
inline const foundation::OrderedSet<DevicePosition>& childrenOf(const Room& room)
{
    return room.devicePositions();
}

// Every node of kind T at or below `node`, in tree order.
template <typename T, typename Node> void collectInto(const Node& node, foundation::OrderedSet<T>& out)
{
    if constexpr (std::is_same_v<Node, T>) {
        out.insert(node);
    } else if constexpr (depth<Node> < depth<T>) {
        for (const auto& child : childrenOf(node))
            collectInto<T>(child, out);
    }
}

} // namespace building_repository_detail

template <typename T>
std::optional<T> BuildingRepository::pick(
    const Building* building, const Floor* floor, const Room* room, const DevicePosition* position)
{
    if constexpr (std::is_same_v<T, StructureNode>) {
        if (position)
            return T(*position);
        if (room)
            return T(*room);
        if (floor)
            return T(*floor);
        return T(*building);
    } else {
        const T* held = nullptr;
        if constexpr (std::is_same_v<T, Building>)
            held = building;
        else if constexpr (std::is_same_v<T, Floor>)
            held = floor;
        else if constexpr (std::is_same_v<T, Room>)
            held = room;
        else
            held = position;
        return held ? std::optional<T>(*held) : std::nullopt;
    }
}

template <typename T> std::optional<T> BuildingRepository::getStructure(const QString& id) const
{
    // In depth-first order; a node with the id answers its nearest T, and without one the search goes on.
    for (const BuildingIndex::Place& place : m_index->placesOf(id)) {
        if (auto found = pick<T>(place.building, place.floor, place.room, place.position))
            return found;
    }
    return std::nullopt;
}

template <typename T>
foundation::OrderedSet<T> BuildingRepository::nodesOf(const std::optional<QString>& id) const
{
    foundation::OrderedSet<T> nodes;
    if (!id) {
        for (const Building& building : state())
            building_repository_detail::collectInto<T>(building, nodes);
        return nodes;
    }
    if (id->isEmpty())
        return nodes;
    if (const std::optional<StructureNode> node = getStructure<StructureNode>(*id))
        std::visit(
            [&nodes](const auto& held) { building_repository_detail::collectInto<T>(held, nodes); }, *node);
    return nodes;
}

} // namespace domain
