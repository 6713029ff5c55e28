#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root-scope registrations of the cloud account and the monitoring cloud.
void registerCloud(foundation::ServiceLocator& registry);

} // namespace init
