#include "presentation/quorvane_session/input_management/common/button_press.h"

namespace ui {

bool isButtonHeld(domain::ButtonState state)
{
    using domain::ButtonState;
    return state == ButtonState::pressed || state == ButtonState::longPressed || state == ButtonState::clicked
        || state == ButtonState::doubleClicked;
}

} // namespace ui
