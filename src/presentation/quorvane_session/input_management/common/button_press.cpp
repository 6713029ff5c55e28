/*
 * Keeps a caller-owned set of held button ids in step with live switch events: a held state
 * inserts the device's id and any other state removes it, so repeated events for one button leave
 * a single entry.
 */
#include "presentation/quorvane_session/input_management/common/button_press.h"

#include "domain/light_management/events/switch_state_updated.h"

namespace ui {

bool isButtonHeld(domain::ButtonState state)
{
    using domain::ButtonState;
    return state == ButtonState::pressed || state == ButtonState::longPressed || state == ButtonState::clicked
        || state == ButtonState::doubleClicked;
}

bool followButtonPress(const app::EventManagementState& state, QSet<QString>& held)
{
    const auto* updated = state.as<app::EventManagementState::ObservableUpdated>();
    const auto* pushed
        = updated ? dynamic_cast<const domain::SwitchStateUpdated*>(updated->event.get()) : nullptr;
    if (!pushed)
        return false;
    if (isButtonHeld(pushed->buttonState()))
        held.insert(pushed->deviceId());
    else
        held.remove(pushed->deviceId());
    // True tells that a switch event was handled, even when the set stayed the same.
    return true;
}

} // namespace ui
