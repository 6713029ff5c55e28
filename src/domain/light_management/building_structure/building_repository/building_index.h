#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "foundation/containers/ordered_set.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace domain {

// Where each node of a set of buildings sits, by id, so that a look-up by id takes constant time instead of
// a walk through tens of thousands of positions. Keeps the set it was made of: the places point into it.
class BuildingIndex
{
public:
    // A node and the nodes enclosing it; the levels below the node are null.
    struct Place
    {
        const Building* building = nullptr;
        const Floor* floor = nullptr;
        const Room* room = nullptr;
        const DevicePosition* position = nullptr;
    };

    explicit BuildingIndex(foundation::OrderedSet<Building> buildings);
    BuildingIndex(const BuildingIndex&) = delete;
    BuildingIndex& operator=(const BuildingIndex&) = delete;

    // The places of the nodes with that id in depth-first order (as a rule one). A node below another of
    // the same id is left out: a search by id stops at the outer one.
    QList<Place> placesOf(const QString& id) const;

    const foundation::OrderedSet<Building>& buildings() const { return m_buildings; }
    // The device ids on any device position, in tree order.
    const foundation::OrderedSet<QString>& placedDeviceIds() const { return m_placedDeviceIds; }

private:
    // The first and the last place of one id.
    struct Ends
    {
        qsizetype first = 0;
        qsizetype last = 0;
    };

    void add(const QString& id, const Place& place);

    const foundation::OrderedSet<Building> m_buildings;
    // Every place in depth-first order with the next place of the same id (-1: none), in flat lists: a
    // list of its own for each of tens of thousands of ids took longer to make than the rest together.
    std::vector<Place> m_places;
    std::vector<qsizetype> m_nextOfSameId;
    QHash<QString, Ends> m_ends;
    foundation::OrderedSet<QString> m_placedDeviceIds;
};

} // namespace domain
