/*
 * Turns the state into text through foundation::TextForm, one named field per member in the order
 * of declaration; the defaulted comparison picks up a new member by itself, but its field has to
 * be added here by hand.
 */
#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString RemoveFromRoomState::toString() const
{
    return foundation::TextForm(QStringLiteral("RemoveFromRoomState"))
        .field(QStringLiteral("room"), room)
        .field(QStringLiteral("lights"), lights)
        .field(QStringLiteral("sensors"), sensors)
        .field(QStringLiteral("switches"), switches)
        .field(QStringLiteral("logicalLights"), logicalLights)
        .field(QStringLiteral("logicalSwitches"), logicalSwitches)
        .field(QStringLiteral("selectedDevices"), selectedDevices)
        .field(QStringLiteral("removedDevices"), removedDevices)
        .toString();
}

} // namespace app
