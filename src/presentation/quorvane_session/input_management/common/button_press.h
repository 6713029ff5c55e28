#pragma once

#include "domain/light_management/logical_device/button_state.h"

namespace ui {

// A live push-button state that means the button is held: a press, long press, click or double click.
bool isButtonHeld(domain::ButtonState state);

} // namespace ui
