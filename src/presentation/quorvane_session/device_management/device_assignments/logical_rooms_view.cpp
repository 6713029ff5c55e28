/*
 * Draws one tile per room and ties its tap and long press to the two callbacks given at
 * construction. Each render either finds the same rooms and selection flag as last time and leaves
 * the tiles alone, or replaces the whole set, since both the look and the gestures of a tile
 * depend on them.
 */
#include "presentation/quorvane_session/device_management/device_assignments/logical_rooms_view.h"

#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/tiles/om_room_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {
namespace {

// Positions alone do not count: a room with three empty positions gives false.
bool holdsDevices(const domain::Room& room)
{
    for (const domain::DevicePosition& position : room.devicePositions()) {
        if (position.hasDevices())
            return true;
    }
    return false;
}

} // namespace

LogicalRoomsView::LogicalRoomsView(
    foundation::ServiceLocator& registry, OnRoom onTapped, OnRoom onLongPressed, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_onTapped(std::move(onTapped))
    , m_onLongPressed(std::move(onLongPressed))
    , m_tiles(new WrappedTiles(Insets::med()))
{
    setObjectName(QStringLiteral("LogicalRoomsView"));
    m_tiles->setObjectName(QStringLiteral("RoomTiles"));
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    const int margin = static_cast<int>(Insets::lg());
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->addWidget(m_tiles);
    inner->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new OmPlainScrollArea(content));
}

void LogicalRoomsView::render(const foundation::OrderedSet<domain::Room>& rooms, bool devicesSelected)
{
    // Without m_rendered, a first call with no rooms and no selection would equal the initial
    // members and return before any tiles were set.
    if (m_rendered && rooms == m_rooms && devicesSelected == m_devicesSelected)
        return;
    m_rendered = true;
    m_rooms = rooms;
    m_devicesSelected = devicesSelected;
    // Deferred deletion keeps a tile alive until control is back in the event loop, so one whose
    // callback led here can finish.
    for (QWidget* old : m_tiles->tiles())
        old->deleteLater();
    QList<QWidget*> tiles;
    for (const domain::Room& room : rooms) {
        // A tap without a selection has nothing to place; a room without devices has nothing to remove.
        auto onTap = devicesSelected ? OmRoomTile::Callback([this, room] { m_onTapped(room); })
                                     : OmRoomTile::Callback();
        auto onLongPress = holdsDevices(room) ? OmRoomTile::Callback([this, room] { m_onLongPressed(room); })
                                              : OmRoomTile::Callback();
        auto* tile = new OmRoomTile(m_registry, room, onTap, onLongPress, devicesSelected);
        tile->setObjectName(QStringLiteral("RoomTile_") + room.id());
        tiles.append(tile);
    }
    m_tiles->setTiles(tiles);
}

} // namespace ui
