#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" holders of the device and DALI-line screens: factories of the device lists, the device
// count, the deletion of devices, the line list and its changes and the gateway update; the one
// identification holder of a login.
void registerLoggedInDeviceManagementStateHolders(foundation::ServiceLocator& registry);

} // namespace init
