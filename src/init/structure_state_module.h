#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" factory of the structure filter; it takes the session's repositories.
void registerLoggedInStructureStateHolders(foundation::ServiceLocator& registry);

} // namespace init
