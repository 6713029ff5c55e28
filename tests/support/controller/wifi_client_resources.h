#pragma once

namespace test {

class SimulatedController;

// The controller's Wi-Fi client: "rest/system/network/client" with the networks the controller sees, a PUT
// that configures the network to join (name, key and, for a fixed address, address, mask and gateway), and
// the commands "?connect", which joins the configured network (by DHCP it gets an address of that
// network), and "?disconnect", which leaves it.
void installWifiClientResources(SimulatedController& controller);

} // namespace test
