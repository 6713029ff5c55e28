#pragma once

namespace test {

class SimulatedController;

// The controller's system and network resources: records to read and write, the Wi-Fi client
// (installWifiClientResources), the commands ("?reboot", "?reload", "?apply", "?unsubscribe"), event
// subscriptions of switches and sensors answering a new "sid" each, the structure database migration (done
// after its POST), and users whose creation, password change (checked against the old password, 403 when it
// differs) and deletion the signature check follows.
void installSystemResources(SimulatedController& controller);

// The projects under "rest/devices/structures/": their list, and the creation of a project by a POST to
// that path, which answers the new "resourceId". The projects themselves are plain stored objects.
void installStructureResources(SimulatedController& controller);

// The DALI line "line1" with its bus scan, the controller's device scan, the Ethernet DALI gateways with
// their lanes and update state and the commands on them (DeviceInterfaceState: scans that advance as they
// are read, an apex controller's gateways, a scripted gateway update), and the device types, which a POST
// replaces.
void installDeviceInterfaceResources(SimulatedController& controller);

} // namespace test
