#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" lazy singletons over the controller's devices and device types: the light, sensor and
// switch repositories, the logical and physical device repositories, the virtual lights, the device adapter
// and the device type infos. The two observable repositories are disposed when the scope is dropped.
void registerLoggedInDeviceRepositories(foundation::ServiceLocator& registry);

// The root factory of the push-button service; it takes the repositories of the running session.
void registerBasicSwitchService(foundation::ServiceLocator& registry);

} // namespace init
