/*
 * Builds one floor of the tree: a header row on top and, below it, a body column with the floor's
 * room rows. The rows come in batches: the placeholder at the column's end calls buildRooms when
 * it is seen, which inserts entries in front of it and then shrinks it. The built entries are the
 * floor's first rooms in order, so an index into them is also the room's index in the floor. New
 * data goes into the existing rows through show, which relies on fits having accepted it.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/room_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_note.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/unbuilt_rows.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {

FloorList::FloorList(const domain::Floor& floor, StructureTreeExpansion& expansion,
    const StructureTreeActions& actions, QWidget* parent)
    : QWidget(parent)
    , m_floor(floor)
    , m_expansion(expansion)
    , m_actions(actions)
    , m_body(new QWidget)
    , m_roomColumn(new QVBoxLayout(m_body))
{
    setObjectName(QStringLiteral("FloorList_") + floor.id());
    m_roomColumn->setContentsMargins(0, 0, 0, 0);
    m_roomColumn->setSpacing(0);
    const bool hasRooms = !floor.rooms().isEmpty();
    const QString id = floor.id();
    const bool expanded = expansion.floor(id);
    QWidget* body = m_body;
    // The toggle keeps its own copy of the id, as it outlives the constructor's argument; the menu
    // reads m_floor so that it gets the floor last passed to show.
    m_header = new StructureEntryHeader({ .name = floor.name().text(),
        .depth = 1,
        .hasChildren = hasRooms,
        .expanded = expanded,
        .inPrimaryColour = true,
        .onToggle =
            [&expansion, id, body](bool now) {
                expansion.setFloor(id, now);
                body->setVisible(now);
            },
        .onMenu = [this] { m_actions.floorMenu(m_floor); } });
    // A room's row is as high as the floor's while the room is collapsed, as rooms start.
    if (hasRooms) {
        m_unbuilt = new UnbuiltRows(floor.rooms().size(), m_header->sizeHint().height(),
            [this](qsizetype count) { buildRooms(count); });
        m_roomColumn->addWidget(m_unbuilt);
    } else {
        m_roomColumn->addWidget(new StructureTreeNote(2));
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    m_column->addWidget(m_body);
    // Set only now that the layout has given the body a parent: made visible without one, it would
    // open as a window. A floor without rooms shows its note whatever expansion is stored.
    m_body->setVisible(expanded || !hasRooms);
}

// The next `count` rows, in front of the rooms that still wait.
void FloorList::buildRooms(qsizetype count)
{
    // `count` goes on from the rows already there: with 3 of 10 built, a count of 4 builds indexes
    // 3 to 6 and leaves 3 waiting. A count beyond the end is cut to the rooms there are.
    const qsizetype until = std::min(m_rooms.size() + count, m_floor.rooms().size());
    for (qsizetype index = m_rooms.size(); index < until; ++index) {
        const domain::Room& room = m_floor.rooms().at(index);
        auto* entry = new RoomEntry(room, m_actions.roomGroups(room.id()), m_expansion, m_actions.roomMenu);
        // The placeholder's position is looked up for each row, since each insertion moves it and
        // a landing box may stand in the same column.
        m_roomColumn->insertWidget(m_roomColumn->indexOf(m_unbuilt), entry);
        m_rooms.append(entry);
        // Emitted after the append, because a listener reads rooms().at(index).
        Q_EMIT roomBuilt(index);
    }
    m_unbuilt->setCount(m_floor.rooms().size() - m_rooms.size());
}

QList<QRectF> FloorList::roomPlaces(const QWidget* in) const
{
    QList<QRectF> places;
    for (const RoomEntry* room : m_rooms)
        places.append(QRectF(room->mapTo(in, QPoint(0, 0)), room->size()));
    if (!m_unbuilt)
        return places;
    // Waiting rooms are placed by arithmetic: with the placeholder's top at 300 and rows 48 high,
    // the third one starts at 300 + 2 * 48 = 396. The result thus has one entry per room, by room
    // index.
    const QPointF top = m_unbuilt->mapTo(in, QPoint(0, 0));
    for (qsizetype row = 0; row < m_unbuilt->count(); ++row)
        places.append(QRectF(top + QPointF(0, static_cast<double>(row * m_unbuilt->rowHeight())),
            QSizeF(m_unbuilt->width(), m_unbuilt->rowHeight())));
    return places;
}

bool FloorList::fits(const domain::Floor& floor) const
{
    // Only ids and their order count; a changed name still fits, while an added, removed or moved
    // room does not.
    return floor.id() == m_floor.id()
        && std::ranges::equal(floor.rooms(), m_floor.rooms(),
            [](const domain::Room& room, const domain::Room& shown) { return room.id() == shown.id(); });
}

void FloorList::show(const domain::Floor& floor, const app::BuildingStructureOverviewState& state)
{
    // Stored whole, so that rooms built later take the new data too.
    m_floor = floor;
    m_header->setName(floor.name().text());
    for (qsizetype i = 0; i < m_rooms.size(); ++i) {
        const domain::Room& room = floor.rooms().at(i);
        m_rooms.at(i)->show(room, state.getGroups(room.id()));
    }
}

bool FloorList::isExpanded() const
{
    // Asks relative to this widget, so the answer holds even while the page itself is not on
    // screen.
    return m_body->isVisibleTo(this);
}

void FloorList::showLanding(QWidget* landing, qsizetype index)
{
    // A collapsed floor stays collapsed: the box stands below its row.
    if (isExpanded()) {
        // The box can stand at `index` only if the rows before it exist, so those still waiting
        // are built first.
        if (index > m_rooms.size())
            buildRooms(index - m_rooms.size());
        m_roomColumn->insertWidget(static_cast<int>(index), landing);
    } else {
        // Position 1 is between the header and the hidden body.
        m_column->insertWidget(1, landing);
    }
    landing->show();
}

} // namespace ui
