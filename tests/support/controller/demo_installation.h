#pragma once

#include "support/controller/session_fixture.h"

namespace test {

// The controller a user meets in the demo: the system resources, `persona` as its user and identity, and
// the light-management configuration (lights, sensors, groups, scenes), a one-floor office building with
// the devices placed in it, and a workday schedule.
void installDemoInstallation(SimulatedController& controller, const Persona& persona);

// The demo's controller (the system resources, `persona`, the cloud and the DALI lines' behaviour) with the
// large installation (support/controller/large_installation.h) in place of the small office.
void installLargeDemoInstallation(SimulatedController& controller, const Persona& persona);

} // namespace test
