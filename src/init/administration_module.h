#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The state holders of firmware, controller administration and location that live in the root scope,
// each a factory.
void registerAdministrationStateHolders(foundation::ServiceLocator& registry);
// Those that need the controller of a login, registered in the "loggedIn" scope.
void registerLoggedInAdministrationStateHolders(foundation::ServiceLocator& registry);

} // namespace init
