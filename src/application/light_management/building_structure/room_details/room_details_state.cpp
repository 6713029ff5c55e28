/*
 * Writes a room's details as text from the three members that the defaulted equality compares; a
 * new member needs its own line here.
 */
#include "application/light_management/building_structure/room_details/room_details_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString RoomDetailsState::toString() const
{
    return foundation::TextForm(QStringLiteral("RoomDetailsState"))
        .field(QStringLiteral("room"), room)
        .field(QStringLiteral("devices"), devices)
        .field(QStringLiteral("separatedDevicesCountMap"), separatedDevicesCountMap)
        .toString();
}

} // namespace app
