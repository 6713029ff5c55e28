#pragma once

#include "domain/light_management/building_structure/building_structures/floor.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_actions.h"

#include <QList>
#include <QRectF>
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
class UnbuiltRows;

// A floor of the building tree: its row and, while expanded, its rooms in their stored order, or a note
// that it has none. A room's row is built once it comes into sight: a large building has thousands.
class FloorList : public QWidget
{
    Q_OBJECT
public:
    FloorList(const domain::Floor& floor, StructureTreeExpansion& expansion,
        const StructureTreeActions& actions, QWidget* parent = nullptr);

    StructureEntryHeader* header() const { return m_header; }
    // The rows built so far, the floor's first rooms.
    const QList<RoomEntry*>& rooms() const { return m_rooms; }
    // Where each room of the floor stands in `in`: a room not built yet where its row would be.
    QList<QRectF> roomPlaces(const QWidget* in) const;
    // Whether `floor` is this list's floor with the rooms it shows, in the same order.
    bool fits(const domain::Floor& floor) const;
    // The same floor as it is now, in these rows; it fits.
    void show(const domain::Floor& floor, const app::BuildingStructureOverviewState& state);
    // Where a room being dragged would land, as the room at `index` of this floor; below the floor's row
    // while it is collapsed.
    void showLanding(QWidget* landing, qsizetype index);
    bool isExpanded() const;

Q_SIGNALS:
    // The row of the room at `index` has been built.
    void roomBuilt(qsizetype index);

private:
    void buildRooms(qsizetype count);

    domain::Floor m_floor;
    StructureTreeExpansion& m_expansion;
    StructureTreeActions m_actions;
    StructureEntryHeader* m_header;
    QWidget* m_body;
    QVBoxLayout* m_roomColumn;
    QVBoxLayout* m_column = nullptr;
    UnbuiltRows* m_unbuilt = nullptr;
    QList<RoomEntry*> m_rooms;
};

} // namespace ui
