#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The application-wide state holders of the login road, each registered as a factory (the root view asks
// once and keeps its instance), and what they need besides the connection services.
void registerSystemStateHolders(foundation::ServiceLocator& registry);

} // namespace init
