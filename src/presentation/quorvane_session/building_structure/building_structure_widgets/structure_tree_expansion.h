#pragma once

#include <QHash>
#include <QString>

namespace ui {

// Which rows of the building tree the user expanded or collapsed, kept across redraws of the tree: buildings
// and floors start expanded (so does a floor added later), rooms collapsed.
class StructureTreeExpansion
{
public:
    bool building(const QString& id) const { return m_buildings.value(id, true); }
    bool floor(const QString& id) const { return m_floors.value(id, true); }
    bool room(const QString& id) const { return m_rooms.value(id, false); }
    void setBuilding(const QString& id, bool expanded) { m_buildings.insert(id, expanded); }
    void setFloor(const QString& id, bool expanded) { m_floors.insert(id, expanded); }
    void setRoom(const QString& id, bool expanded) { m_rooms.insert(id, expanded); }

private:
    QHash<QString, bool> m_buildings;
    QHash<QString, bool> m_floors;
    QHash<QString, bool> m_rooms;
};

} // namespace ui
