#pragma once

#include "support/controller/session_fixture.h"

namespace test {

// The devices tab's part of the demo installation. Every controller gets the DALI line "line1" with its
// scans: a virtual light, a dimmable light with a lamp failure, an on/off light, a motion sensor, a
// push-button coupler of two buttons, the controller's internal switch and the line's broadcast light
// (on, level 200); a search finds 5 devices. An apex controller (a persona without base board) sees two
// Ethernet DALI gateways of two lanes each instead, "Gateway north" (MAC 00:AB:12:34:56:01, IP 192.0.2.31)
// with its lane 9001 in use, and "Gateway south" (MAC 00:AB:12:34:56:02, IP 192.0.2.32); both can be
// updated, and their scripted update takes both offline, then brings north back first, then south.
void installDemoDeviceLines(SimulatedController& controller, const Persona& persona);

} // namespace test
