#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// The scene-memory writes of groups and task modules: a PUT of {"scene": {"id", "sceneMemory"}} sets the
// memory of that entry of the object's "scenes" (404 when the object does not list the scene): a group's
// memory is replaced, a task module's changes only what the write names.
// Installed by installLightManagementState before its generic writes.
void installSceneMemoryState(SimulatedController& controller);

} // namespace test
