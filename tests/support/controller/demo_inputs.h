#pragma once

namespace test {

class SimulatedController;

// The inputs side of the demo: a two-function multi-sensor, two 4-fold push-button couplers, the
// controller's own button, two more groups (one of them only in the entrance, so a filter on the office
// hides it, and sharing its luminaire with the first), luminaires in no group among them an emergency
// luminaire, and positions of these devices on the demo floor.
void installDemoInputs(SimulatedController& controller);

} // namespace test
