#pragma once

#include "infrastructure/ombrix_solo/cloud_settings.h"

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root-scope registrations of the cloud account and the monitoring cloud, their state holders included.
void registerCloud(
    foundation::ServiceLocator& registry, infra::CloudSettings settings = infra::CloudSettings::fromBuild());

// The factories of the cloud account's and the monitoring cloud's state holders.
void registerCloudStateHolders(foundation::ServiceLocator& registry);

} // namespace init
