#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the scene details' holders and of the scene preferences: each screen gets fresh
// ones, made with the session's scene repository and group adapter.
void registerRootSceneStateHolders(foundation::ServiceLocator& registry);

// The "loggedIn" factories of the scene list and the scene writers; the session root makes one of each per
// login.
void registerLoggedInSceneStateHolders(foundation::ServiceLocator& registry);

} // namespace init
