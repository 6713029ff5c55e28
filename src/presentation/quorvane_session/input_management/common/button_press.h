#pragma once

#include "application/light_management/event_management/event_management_state.h"
#include "domain/light_management/logical_device/button_state.h"

#include <QSet>
#include <QString>

namespace ui {

// A live push-button state that means the button is held: a press, long press, click or double click.
bool isButtonHeld(domain::ButtonState state);

// Takes a live push-button event into the ids of the held buttons; false for any other state.
bool followButtonPress(const app::EventManagementState& state, QSet<QString>& held);

} // namespace ui
