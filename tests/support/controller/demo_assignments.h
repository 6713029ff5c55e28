#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// What the device assignment needs beyond the demo installation of an apex controller: both gateways'
// first lanes in use, "eth_00ab12345601_9001" (north) with unplaced devices (the dimmable light "al1",
// the on/off light "al2", the virtual tunable-white light "av1", the motion sensor "as1", the four-button
// coupler "ak1".."ak4" and the broadcast light "ab1") and "eth_00ab12345602_9001" (south) whose lights
// "bl1".."bl3" stand in the room "Meeting". The ground floor's office gains the empty positions "lp"
// (luminaire), "sp" (sensor) and "bp" (push-button); the new "First floor" has no outlines and holds the
// rooms "Meeting" and "Storage" (empty).
void installAssignmentDemo(SimulatedController& controller);

} // namespace test
