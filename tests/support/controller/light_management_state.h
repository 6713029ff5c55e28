#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// The behaviour the light-management clients rely on, over whatever configuration the store holds: subtree
// reads with "?showChildren" (the whole configuration under "rest?showChildren"), creation of groups (with
// their on/off, level and colour states), scenes, callers, sensor groups and task modules that also lists
// them, deletion that unlists them and removes what lies below them (a light, sensor
// or push-button deleted by "?deviceId=" takes every logical record of its hardware along), group and caller
// membership, scene calls, and writes that merge nested objects.
void installLightManagementBehaviour(SimulatedController& controller);

// The small light-management configuration of support/whole_configuration.h with that behaviour.
void installLightManagementState(SimulatedController& controller);

} // namespace test
