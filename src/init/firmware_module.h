#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root-scope registrations of the firmware packages on this computer, their download from the cloud
// portal and their installation on the controller.
void registerFirmware(foundation::ServiceLocator& registry);
// The packages stored on this computer, over the registered documents and asset folders.
void registerFirmwareStorage(foundation::ServiceLocator& registry);

} // namespace init
