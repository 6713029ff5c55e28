#pragma once

namespace ui {

// How a listed Wi-Fi network stands to the controller: joined, chosen in this edit, or neither.
enum class ClientConnectionStatus { connected, connectingToHotspot, notConnected };

} // namespace ui
