#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" device type infos, disposed when the scope is dropped. Registered before the buildings,
// so the scope disposes them after the buildings.
void registerLoggedInDeviceTypeInfos(foundation::ServiceLocator& registry);

// The "loggedIn" lazy singletons over the controller's devices: the light, sensor and switch repositories,
// the logical and physical device repositories, the virtual lights and the device adapter. The logical
// devices are disposed when the scope is dropped.
void registerLoggedInDeviceRepositories(foundation::ServiceLocator& registry);

// The root factory of the push-button service; it takes the repositories of the running session.
void registerBasicSwitchService(foundation::ServiceLocator& registry);

} // namespace init
