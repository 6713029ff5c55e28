#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root registrations of the controller transport: the communication monitor, the certificate pins,
// the HTTPS clients, the answer checks and the REST caller.
void registerTransport(foundation::ServiceLocator& registry);

// The root registrations of the secure store and the connection page's preferences.
void registerStoredCredentials(foundation::ServiceLocator& registry);

} // namespace init
