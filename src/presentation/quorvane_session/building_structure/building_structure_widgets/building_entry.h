#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"

#include <QList>
#include <QWidget>

namespace app {
struct BuildingStructureOverviewState;
}

namespace ui {

class FloorList;
class StructureDragList;
class StructureEntryHeader;
class StructureTreeExpansion;
struct StructureTreeActions;

// A building of the tree: its row and, while expanded, its floors with their rooms (reordered by drag and
// drop within this building), or a note that it has no floors.
class BuildingEntry : public QWidget
{
    Q_OBJECT
public:
    BuildingEntry(const domain::Building& building, StructureTreeExpansion& expansion,
        const StructureTreeActions& actions, QWidget* parent = nullptr);

    QString id() const { return m_building.id(); }
    StructureEntryHeader* header() const { return m_header; }
    // Null for a building without floors.
    StructureDragList* floors() const { return m_floors; }
    // Whether `building` has the floors and rooms these rows show, in the same order: then show() updates
    // them in place, and a rename changes only the renamed row.
    bool fits(const domain::Building& building) const;
    // The same building as it is now, in these rows; it fits.
    void show(const domain::Building& building, const app::BuildingStructureOverviewState& state);

private:
    domain::Building m_building;
    StructureEntryHeader* m_header;
    StructureDragList* m_floors = nullptr;
    QList<FloorList*> m_floorLists;
};

} // namespace ui
