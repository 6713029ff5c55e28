#include "presentation/quorvane_session/building_structure/building_structure_widgets/floor_list.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_slice.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/room_entry.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_note.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ui {

FloorList::FloorList(const domain::Floor& floor,
    std::shared_ptr<const app::BuildingStructureOverviewState> state, StructureTreeExpansion& expansion,
    std::function<void()> onMenu, RoomMenu roomMenu, QWidget* parent)
    : QWidget(parent)
    , m_state(std::move(state))
    , m_expansion(expansion)
    , m_roomMenu(std::move(roomMenu))
    , m_body(new QWidget)
    , m_roomColumn(new QVBoxLayout(m_body))
{
    setObjectName(QStringLiteral("FloorList_") + floor.id());
    m_roomColumn->setContentsMargins(0, 0, 0, 0);
    m_roomColumn->setSpacing(0);
    if (floor.rooms().isEmpty())
        m_roomColumn->addWidget(new StructureTreeNote(2));
    const QString id = floor.id();
    const bool expanded = expansion.floor(id);
    QWidget* body = m_body;
    m_header = new StructureEntryHeader({ .name = floor.name().text(),
        .depth = 1,
        .hasChildren = !floor.rooms().isEmpty(),
        .expanded = expanded,
        .inPrimaryColour = true,
        .onToggle =
            [&expansion, id, body](bool now) {
                expansion.setFloor(id, now);
                body->setVisible(now);
            },
        .onMenu = std::move(onMenu) });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    m_column->addWidget(m_body);
    m_body->setVisible(expanded || floor.rooms().isEmpty());
    foundation::fireAndForget(addRooms(floor.rooms()), QStringLiteral("rooms of a floor"));
}

QCoro::Task<> FloorList::addRooms(QList<domain::Room> rooms)
{
    const QPointer<FloorList> self(this);
    foundation::TimeSlice slice;
    for (const domain::Room& room : rooms) {
        co_await slice.pause();
        if (!self)
            co_return;
        addRoom(room);
    }
}

void FloorList::addRoom(const domain::Room& room)
{
    auto* entry = new RoomEntry(
        room, m_state->getGroups(room.id()), m_expansion, [menu = m_roomMenu, room] { menu(room); });
    m_rooms.append(entry);
    m_roomColumn->addWidget(entry);
    Q_EMIT roomAdded(m_rooms.size() - 1);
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
