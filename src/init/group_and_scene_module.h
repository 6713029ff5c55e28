#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the group adapter and the group service; they can be built only during a login.
void registerRootGroupServices(foundation::ServiceLocator& registry);

// The "loggedIn" lazy singletons of the scene repository, the scene adapter and the scene-creation service.
void registerLoggedInScenes(foundation::ServiceLocator& registry);

// The "loggedIn" lazy singleton of the group repository, disposed with the scope.
void registerLoggedInGroups(foundation::ServiceLocator& registry);

} // namespace init
