#pragma once

namespace app {
class WifiConnectionCubit;
}

namespace ui {

// Hands the window system's application state (front, inactive, hidden, suspended) to the connectivity
// holder, which rechecks the network when the application comes back to the front. The layers below
// presentation link no Qt Gui, so the holder cannot follow it itself.
void followApplicationState(app::WifiConnectionCubit& cubit);

} // namespace ui
