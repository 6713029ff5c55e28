#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" lazy singletons that join light groups with their automation: the task-module and caller
// mappings and the aggregated-group mapping, all over the caching clients.
void registerLoggedInAggregatedGroups(foundation::ServiceLocator& registry);

} // namespace init
