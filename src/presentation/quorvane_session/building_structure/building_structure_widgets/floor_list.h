#pragma once

#include "domain/light_management/building_structure/building_structures/floor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace app {
struct BuildingStructureOverviewState;
}

namespace ui {

class RoomEntry;
class StructureEntryHeader;
class StructureTreeExpansion;

// A floor of the building tree: its row and, while expanded, its rooms in their stored order, or a note
// that it has none. The rooms' rows are added in slices of the event loop's turns: a floor of a large
// building holds hundreds.
class FloorList : public QWidget
{
    Q_OBJECT
public:
    using RoomMenu = std::function<void(const domain::Room&)>;

    FloorList(const domain::Floor& floor, std::shared_ptr<const app::BuildingStructureOverviewState> state,
        StructureTreeExpansion& expansion, std::function<void()> onMenu, RoomMenu roomMenu,
        QWidget* parent = nullptr);

    StructureEntryHeader* header() const { return m_header; }
    // The rooms' rows added so far.
    const QList<RoomEntry*>& rooms() const { return m_rooms; }
    // Where a room being dragged would land, as the room at `index` of this floor; below the floor's row
    // while it is collapsed.
    void showLanding(QWidget* landing, qsizetype index);
    bool isExpanded() const;

Q_SIGNALS:
    // The room's row at `index` of rooms() was added.
    void roomAdded(qsizetype index);

private:
    QCoro::Task<> addRooms(QList<domain::Room> rooms);
    void addRoom(const domain::Room& room);

    std::shared_ptr<const app::BuildingStructureOverviewState> m_state;
    StructureTreeExpansion& m_expansion;
    RoomMenu m_roomMenu;
    StructureEntryHeader* m_header;
    QWidget* m_body;
    QVBoxLayout* m_roomColumn;
    QVBoxLayout* m_column = nullptr;
    QList<RoomEntry*> m_rooms;
};

} // namespace ui
