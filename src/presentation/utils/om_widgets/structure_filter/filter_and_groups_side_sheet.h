#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QWidget>
#include <functional>

namespace ui {

// The structure filter of the inputs' floor-plan view: every floor and room of every building with, under
// each room, the groups placed in it, and at the end the groups placed in no room. Floors and rooms with a
// floor plan set the filter; a group entry closes the sheet and opens the group's floor-plan details.
class FilterAndGroupsSideSheet : public QWidget
{
    Q_OBJECT
public:
    using RoomGroupMap = foundation::OrderedMap<QString, foundation::OrderedSet<domain::Group>>;
    using OnSelect = std::function<void(domain::StructureType, const QString&)>;

    FilterAndGroupsSideSheet(const foundation::OrderedSet<domain::Building>& buildings,
        const RoomGroupMap& roomGroupMap, const QString& selectedStructureId, OnSelect onSelect,
        QWidget* parent = nullptr);

    // The entry of a floor or room: "FilterEntry_" and its id; of a group: "FilterGroupEntry_" and its id.
    static QString entryKey(const QString& id);
    static QString groupEntryKey(const QString& id);

private:
    QWidget* buildingSection(const domain::Building& building, const RoomGroupMap& roomGroupMap);
    QWidget* groupsWithoutRoom(const RoomGroupMap& roomGroupMap);
    QWidget* structureEntry(const QString& id, const QString& name, int depth, bool enabled);
    QWidget* groupEntry(const domain::Group& group);
    void addGroups(QLayout* column, const RoomGroupMap& roomGroupMap, const QString& roomId);

    QString m_selectedStructureId;
    OnSelect m_onSelect;
};

} // namespace ui
