#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the session shell's state holders: the controller information, the session
// information each session-health holder gets, and the preload of a login's data.
void registerSessionStateHolders(foundation::ServiceLocator& registry);

// The session shell's holders that live on what only a login has.
void registerLoggedInSessionStateHolders(foundation::ServiceLocator& registry);

} // namespace init
