#include "presentation/quorvane_session/building_structure/building_structure_widgets/building_entry.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_drag_list.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_actions.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_note.h"

#include <QVBoxLayout>

namespace ui {

BuildingEntry::BuildingEntry(const domain::Building& building,
    const app::BuildingStructureOverviewState& state, StructureTreeExpansion& expansion,
    const StructureTreeActions& actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BuildingEntry_") + building.id());
    QWidget* children = nullptr;
    if (building.floors().isEmpty()) {
        children = new StructureTreeNote(1);
    } else {
        QList<FloorList*> floors;
        for (const domain::Floor& floor : building.floors()) {
            floors.append(new FloorList(
                floor, state, expansion, [menu = actions.floorMenu, floor] { menu(floor); },
                actions.roomMenu));
        }
        const QString id = building.id();
        m_floors = new StructureDragList(
            std::move(floors),
            [move = actions.moveFloor, id](qsizetype from, qsizetype to) { move(id, from, to); },
            [move = actions.moveRoom, id](qsizetype oldRoom, qsizetype oldFloor, qsizetype newRoom,
                qsizetype newFloor) { move(id, oldRoom, oldFloor, newRoom, newFloor); });
        children = m_floors;
    }
    const QString id = building.id();
    const bool expanded = expansion.building(id);
    m_header = new StructureEntryHeader({ .name = building.name().text(),
        .depth = 0,
        .hasChildren = !building.floors().isEmpty(),
        .expanded = expanded,
        .onToggle =
            [&expansion, id, children](bool now) {
                expansion.setBuilding(id, now);
                children->setVisible(now);
            },
        .onMenu = [menu = actions.buildingMenu, building] { menu(building); } });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(children);
    children->setVisible(expanded || building.floors().isEmpty());
}

} // namespace ui
