#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root floor-plan service and the factory of renderer state holders (root scope).
void registerFloorPlan(foundation::ServiceLocator& registry);

// The groups of each room and the session's floor-plan service, which shadows the root one while the
// "loggedIn" scope is pushed; both are disposed when it is dropped. Registered after the group repository,
// so they are disposed before it.
void registerLoggedInFloorPlan(foundation::ServiceLocator& registry);

} // namespace init
