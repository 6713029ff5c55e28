/*
 * Builds one building's branch of the tree, a header above its floor lists or above a note when it
 * has no floors, and refreshes it in place. Callers ask fits() first, since show() pairs floors
 * and rows by index. Whether the branch is open is kept in the expansion object outside this
 * widget, and moves and menus go out through the given actions.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/building_entry.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_drag_list.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_actions.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_note.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {

BuildingEntry::BuildingEntry(const domain::Building& building, StructureTreeExpansion& expansion,
    const StructureTreeActions& actions, QWidget* parent)
    : QWidget(parent)
    , m_building(building)
{
    setObjectName(QStringLiteral("BuildingEntry_") + building.id());
    QWidget* children = nullptr;
    if (building.floors().isEmpty()) {
        children = new StructureTreeNote(1);
    } else {
        for (const domain::Floor& floor : building.floors())
            m_floorLists.append(new FloorList(floor, expansion, actions));
        const QString id = building.id();
        // The drag list reports positions only, so the building's id is put in front: dragging
        // floor 2 to place 0 calls moveFloor(id, 2, 0).
        m_floors = new StructureDragList(
            m_floorLists,
            [move = actions.moveFloor, id](qsizetype from, qsizetype to) { move(id, from, to); },
            [move = actions.moveRoom, id](qsizetype oldRoom, qsizetype oldFloor, qsizetype newRoom,
                qsizetype newFloor) { move(id, oldRoom, oldFloor, newRoom, newFloor); });
        children = m_floors;
    }
    const QString id = building.id();
    const bool expanded = expansion.building(id);
    // The toggle handler keeps a reference to `expansion`, which therefore has to outlive this
    // entry. The menu handler reads m_building at the press, so it passes on what show() stored
    // last.
    m_header = new StructureEntryHeader({ .name = building.name().text(),
        .depth = 0,
        .hasChildren = !building.floors().isEmpty(),
        .expanded = expanded,
        .onToggle =
            [&expansion, id, children](bool now) {
                // Stored as well as shown, so an entry built later for this id starts out the same
                // way.
                expansion.setBuilding(id, now);
                children->setVisible(now);
            },
        .onMenu = [this, menu = actions.buildingMenu] { menu(m_building); } });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(children);
    // The note shows even while the building counts as collapsed, since without floors there is
    // nothing to expand. This follows addWidget(), because showing a widget that has no parent yet
    // would open it as a window.
    children->setVisible(expanded || building.floors().isEmpty());
}

bool BuildingEntry::fits(const domain::Building& building) const
{
    // Differing counts give false, so an added or removed floor never fits; a building still
    // without floors does.
    return std::ranges::equal(building.floors(), m_floorLists,
        [](const domain::Floor& floor, const FloorList* list) { return list->fits(floor); });
}

void BuildingEntry::show(const domain::Building& building, const app::BuildingStructureOverviewState& state)
{
    // Also renews what id() and the menu handler use.
    m_building = building;
    m_header->setName(building.name().text());
    // Relies on fits(): with fewer floors than lists, at(i) would run past the end.
    for (qsizetype i = 0; i < m_floorLists.size(); ++i)
        m_floorLists.at(i)->show(building.floors().at(i), state);
}

} // namespace ui
