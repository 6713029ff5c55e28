#pragma once

#include "application/light_management/building_structure/room_details/room_details_state.h"
#include "domain/light_management/building_structure/building_structures/room.h"

#include <QWidget>
#include <functional>

namespace foundation {
class ServiceLocator;
}

namespace ui {

class OmLabel;
class PhysicalDevicesRow;

// One room for the device assignment: its name and floor and how many luminaires, sensors and
// push-buttons it holds. The tile makes its own room-details holder and closes it when it goes; the counts
// follow that holder.
class OmRoomTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmRoomTile(foundation::ServiceLocator& registry, domain::Room room, Callback onTapped,
        Callback onLongPressed, bool isSelected, QWidget* parent = nullptr);

private:
    void render(const app::RoomDetailsState& state);

    domain::Room m_room;
    OmLabel* m_floor;
    QWidget* m_column;
    PhysicalDevicesRow* m_counts = nullptr;
};

} // namespace ui
