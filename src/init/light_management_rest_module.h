#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root registrations of the plain group and sensor-group clients, under the instance name "rest".
void registerRootRestClients(foundation::ServiceLocator& registry);

// The "loggedIn" registrations of the light-management clients: each caching client, registered without
// an instance name, wraps the plain client registered under "rest"; together with the whole-configuration
// client.
void registerLoggedInRestClients(foundation::ServiceLocator& registry);

} // namespace init
