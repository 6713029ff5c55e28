#include "domain/light_management/building_structure/building_repository/building_index.h"

namespace domain {
namespace {

// Whether a node that encloses the place's node has that id.
bool enclosedBySameId(const BuildingIndex::Place& place, const QString& id)
{
    if (place.position && place.room->id() == id)
        return true;
    if ((place.room || place.position) && place.floor->id() == id)
        return true;
    return place.floor && place.building->id() == id;
}

} // namespace

BuildingIndex::BuildingIndex(foundation::OrderedSet<Building> buildings)
    : m_buildings(std::move(buildings))
{
    for (const Building& building : m_buildings) {
        add(building.id(), { .building = &building });
        for (const Floor& floor : building.floors()) {
            add(floor.id(), { .building = &building, .floor = &floor });
            for (const Room& room : floor.rooms()) {
                add(room.id(), { .building = &building, .floor = &floor, .room = &room });
                for (const DevicePosition& position : room.devicePositions())
                    add(position.id(),
                        { .building = &building, .floor = &floor, .room = &room, .position = &position });
            }
        }
    }
}

void BuildingIndex::add(const QString& id, const Place& place)
{
    if (!enclosedBySameId(place, id))
        m_places[id].append(place);
}

} // namespace domain
