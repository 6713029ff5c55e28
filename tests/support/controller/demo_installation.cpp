#include "support/controller/demo_installation.h"

#include "support/controller/light_management_state.h"
#include "support/controller/system_resources.h"

namespace test {

void installDemoInstallation(SimulatedController& controller, const Persona& persona)
{
    installSystemResources(controller);
    presentPersona(controller, persona);
    installLightManagementState(controller);
}

} // namespace test
