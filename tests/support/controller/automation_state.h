#pragma once

#include "support/controller/simulated_controller.h"

namespace test {

// Task modules, sensor groups and scene callers that behave like the controller's: a created task module
// starts with the settings of its kind; a POST of "outputUrl", "linkUrl", "deviceUrl" or "sceneUrl" to a
// module, sensor group or caller lists the named object (404 when it does not exist; a module's new scene
// comes with an inactive memory of the module's kind), and a DELETE with
// "outputId" or "linkId" unlists it (when listed). Installed by installLightManagementState before its
// generic writes.
void installAutomationState(SimulatedController& controller);

// What the controller stores for a new task module of the kind `created["type"]`, `created` on top.
ResourceStore::Json withTaskModuleDefaults(const ResourceStore::Json& created);

} // namespace test
