#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the light-plan import's holders (file import, target selection, customization
// with the read result and its building, upload) and of the acceptance report's holder. Each screen makes
// its own; those that take the building repository need a logged-in session.
void registerLightPlanImportAndReport(foundation::ServiceLocator& registry);

} // namespace init
