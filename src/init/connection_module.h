#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The system and network clients, built at once (and with them the REST caller and the answer checks).
void registerSystemClients(foundation::ServiceLocator& registry);

// The root registrations of the controller session: login, network settings, users, restart and reset.
void registerConnectionServices(foundation::ServiceLocator& registry);

} // namespace init
