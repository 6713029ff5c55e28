#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root registrations of the plain clients of the event subscriptions, the DALI lines and gateways, the
// device types and the structure database migration.
void registerRootSystemRestClients(foundation::ServiceLocator& registry);

// The "loggedIn" registration of the structure client.
void registerLoggedInStructureClient(foundation::ServiceLocator& registry);

} // namespace init
