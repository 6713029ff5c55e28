#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root floor-plan service and the factory of renderer state holders (root scope).
void registerFloorPlan(foundation::ServiceLocator& registry);

} // namespace init
