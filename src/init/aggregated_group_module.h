#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factory of the default colour-temperature curve of human-centric lighting.
void registerRootHclDefaultCurve(foundation::ServiceLocator& registry);

// The "loggedIn" lazy singletons that join light groups with their automation: the task-module and caller
// mappings and the aggregated-group mapping, all over the caching clients.
void registerLoggedInAggregatedGroups(foundation::ServiceLocator& registry);

} // namespace init
