#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// Gives the simulated controller the small light-management configuration of support/whole_configuration.h
// and the behaviour its clients rely on: subtree reads with "?showChildren" (the whole configuration under
// "rest?showChildren"), creation of groups, scenes, callers, sensor groups and task modules that also lists
// them, deletion that unlists them, group membership, scene calls, and writes that merge nested objects.
void installLightManagementState(SimulatedController& controller);

} // namespace test
