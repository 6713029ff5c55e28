#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factory of the group adapter; it can be built only during a login.
void registerRootGroupAdapter(foundation::ServiceLocator& registry);

// The "loggedIn" lazy singletons of the scene repository, the scene adapter and the scene-creation service.
void registerLoggedInScenes(foundation::ServiceLocator& registry);

} // namespace init
