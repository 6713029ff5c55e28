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

qsizetype nodeCount(const foundation::OrderedSet<Building>& buildings)
{
    qsizetype count = buildings.size();
    for (const Building& building : buildings) {
        count += building.floors().size();
        for (const Floor& floor : building.floors()) {
            count += floor.rooms().size();
            for (const Room& room : floor.rooms())
                count += room.devicePositions().size();
        }
    }
    return count;
}

} // namespace

BuildingIndex::BuildingIndex(foundation::OrderedSet<Building> buildings)
    : m_buildings(std::move(buildings))
{
    const qsizetype count = nodeCount(m_buildings);
    m_places.reserve(std::size_t(count));
    m_nextOfSameId.reserve(std::size_t(count));
    m_ends.reserve(count);
    for (const Building& building : m_buildings) {
        add(building.id(), { .building = &building });
        for (const Floor& floor : building.floors()) {
            add(floor.id(), { .building = &building, .floor = &floor });
            for (const Room& room : floor.rooms()) {
                add(room.id(), { .building = &building, .floor = &floor, .room = &room });
                for (const DevicePosition& position : room.devicePositions()) {
                    add(position.id(),
                        { .building = &building, .floor = &floor, .room = &room, .position = &position });
                    for (const QString& id : position.deviceIds())
                        m_placedDeviceIds.insert(id);
                }
            }
        }
    }
}

QList<BuildingIndex::Place> BuildingIndex::placesOf(const QString& id) const
{
    QList<Place> places;
    const auto found = m_ends.constFind(id);
    if (found == m_ends.cend())
        return places;
    for (qsizetype at = found->first; at >= 0; at = m_nextOfSameId[std::size_t(at)])
        places.append(m_places[std::size_t(at)]);
    return places;
}

void BuildingIndex::add(const QString& id, const Place& place)
{
    if (enclosedBySameId(place, id))
        return;
    const auto at = static_cast<qsizetype>(m_places.size());
    m_places.push_back(place);
    m_nextOfSameId.push_back(-1);
    const auto found = m_ends.find(id);
    if (found == m_ends.end()) {
        m_ends.insert(id, { at, at });
        return;
    }
    m_nextOfSameId[std::size_t(found->last)] = at;
    found->last = at;
}

} // namespace domain
