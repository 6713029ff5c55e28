#pragma once

namespace ui {

// Whose address an address editor shows: the Wi-Fi client's, or that of the Ethernet interface at an index.
enum class AddressWidgetType { client, interface };

} // namespace ui
