#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factory of the bus-scan reader of DALI lines.
void registerDeviceScanInformation(foundation::ServiceLocator& registry);

// The "loggedIn" device-interface repository and adapter (lazy singletons) and the factory of the scan
// streamer, whose one requester is the adapter.
void registerLoggedInDeviceInterfaces(foundation::ServiceLocator& registry);

} // namespace init
