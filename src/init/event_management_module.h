#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The logged-in scope's event socket and event manager: a new client id for every login.
void registerEventManagement(foundation::ServiceLocator& registry);

} // namespace init
