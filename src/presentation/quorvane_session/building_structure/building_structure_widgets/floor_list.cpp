#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/room_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_note.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {

FloorList::FloorList(const domain::Floor& floor, const app::BuildingStructureOverviewState& state,
    StructureTreeExpansion& expansion, Menu onMenu, const RoomMenu& roomMenu, QWidget* parent)
    : QWidget(parent)
    , m_floor(floor)
    , m_body(new QWidget)
    , m_roomColumn(new QVBoxLayout(m_body))
{
    setObjectName(QStringLiteral("FloorList_") + floor.id());
    m_roomColumn->setContentsMargins(0, 0, 0, 0);
    m_roomColumn->setSpacing(0);
    for (const domain::Room& room : floor.rooms()) {
        auto* entry = new RoomEntry(room, state.getGroups(room.id()), expansion, roomMenu);
        m_rooms.append(entry);
        m_roomColumn->addWidget(entry);
    }
    if (m_rooms.isEmpty())
        m_roomColumn->addWidget(new StructureTreeNote(2));
    const QString id = floor.id();
    const bool expanded = expansion.floor(id);
    QWidget* body = m_body;
    m_header = new StructureEntryHeader({ .name = floor.name().text(),
        .depth = 1,
        .hasChildren = !m_rooms.isEmpty(),
        .expanded = expanded,
        .inPrimaryColour = true,
        .onToggle =
            [&expansion, id, body](bool now) {
                expansion.setFloor(id, now);
                body->setVisible(now);
            },
        .onMenu = [this, menu = std::move(onMenu)] { menu(m_floor); } });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    m_column->addWidget(m_body);
    m_body->setVisible(expanded || m_rooms.isEmpty());
}

bool FloorList::fits(const domain::Floor& floor) const
{
    return floor.id() == m_floor.id()
        && std::ranges::equal(floor.rooms(), m_rooms,
            [](const domain::Room& room, const RoomEntry* entry) { return room.id() == entry->roomId(); });
}

void FloorList::show(const domain::Floor& floor, const app::BuildingStructureOverviewState& state)
{
    m_floor = floor;
    m_header->setName(floor.name().text());
    for (qsizetype i = 0; i < m_rooms.size(); ++i) {
        const domain::Room& room = floor.rooms().at(i);
        m_rooms.at(i)->show(room, state.getGroups(room.id()));
    }
}

bool FloorList::isExpanded() const
{
    return m_body->isVisibleTo(this);
}

void FloorList::showLanding(QWidget* landing, qsizetype index)
{
    // A collapsed floor stays collapsed: the box stands below its row.
    if (isExpanded())
        m_roomColumn->insertWidget(static_cast<int>(index), landing);
    else
        m_column->insertWidget(1, landing);
    landing->show();
}

} // namespace ui
