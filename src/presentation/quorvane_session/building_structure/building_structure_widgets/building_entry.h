#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"

#include <QWidget>

namespace app {
struct BuildingStructureOverviewState;
}

namespace ui {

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
    BuildingEntry(const domain::Building& building, const app::BuildingStructureOverviewState& state,
        StructureTreeExpansion& expansion, const StructureTreeActions& actions, QWidget* parent = nullptr);

    StructureEntryHeader* header() const { return m_header; }
    // Null for a building without floors.
    StructureDragList* floors() const { return m_floors; }

private:
    StructureEntryHeader* m_header;
    StructureDragList* m_floors = nullptr;
};

} // namespace ui
