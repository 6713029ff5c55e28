#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the selection holders and of the brightness-type holder: each page, and each
// login for the brightness type, gets a fresh one.
void registerRootLightManagementStateHolders(foundation::ServiceLocator& registry);

// The "loggedIn" factories of the group readers and writers and of the unassigned-lights list; the session
// root makes one of each per login.
void registerLoggedInLightManagementStateHolders(foundation::ServiceLocator& registry);

} // namespace init
