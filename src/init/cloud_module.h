#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root-scope registrations of the cloud account and the monitoring cloud, their state holders included.
void registerCloud(foundation::ServiceLocator& registry);

// The factories of the cloud account's and the monitoring cloud's state holders.
void registerCloudStateHolders(foundation::ServiceLocator& registry);

} // namespace init
