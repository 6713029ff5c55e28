#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "foundation/containers/ordered_set.h"

#include <QWidget>

#include <functional>

namespace foundation {
class ServiceLocator;
}

namespace ui {

class WrappedTiles;

// The rooms of the filtered floor or room as tiles. While devices are selected the tiles are drawn as
// selected and a tap places the devices in that room; a long press opens the room's devices when it holds
// any.
class LogicalRoomsView : public QWidget
{
    Q_OBJECT
public:
    using OnRoom = std::function<void(const domain::Room&)>;

    LogicalRoomsView(foundation::ServiceLocator& registry, OnRoom onTapped, OnRoom onLongPressed,
        QWidget* parent = nullptr);

    void render(const foundation::OrderedSet<domain::Room>& rooms, bool devicesSelected);

private:
    foundation::ServiceLocator& m_registry;
    OnRoom m_onTapped;
    OnRoom m_onLongPressed;
    WrappedTiles* m_tiles;
    foundation::OrderedSet<domain::Room> m_rooms;
    bool m_devicesSelected = false;
    bool m_rendered = false;
};

} // namespace ui
