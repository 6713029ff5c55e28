#pragma once

#include "domain/light_management/building_structure/building_structures/floor.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace app {
struct BuildingStructureOverviewState;
}

namespace ui {

class RoomEntry;
class StructureEntryHeader;
class StructureTreeExpansion;

// A floor of the building tree: its row and, while expanded, its rooms in their stored order, or a note
// that it has none.
class FloorList : public QWidget
{
    Q_OBJECT
public:
    using Menu = std::function<void(const domain::Floor&)>;
    using RoomMenu = std::function<void(const domain::Room&)>;

    FloorList(const domain::Floor& floor, const app::BuildingStructureOverviewState& state,
        StructureTreeExpansion& expansion, Menu onMenu, const RoomMenu& roomMenu, QWidget* parent = nullptr);

    StructureEntryHeader* header() const { return m_header; }
    const QList<RoomEntry*>& rooms() const { return m_rooms; }
    // Whether `floor` is this list's floor with the rooms it shows, in the same order.
    bool fits(const domain::Floor& floor) const;
    // The same floor as it is now, in these rows; it fits.
    void show(const domain::Floor& floor, const app::BuildingStructureOverviewState& state);
    // Where a room being dragged would land, as the room at `index` of this floor; below the floor's row
    // while it is collapsed.
    void showLanding(QWidget* landing, qsizetype index);
    bool isExpanded() const;

private:
    domain::Floor m_floor;
    StructureEntryHeader* m_header;
    QWidget* m_body;
    QVBoxLayout* m_roomColumn;
    QVBoxLayout* m_column = nullptr;
    QList<RoomEntry*> m_rooms;
};

} // namespace ui
