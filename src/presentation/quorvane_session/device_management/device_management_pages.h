#pragma once

namespace foundation {
class ServiceLocator;
}

namespace ui {

class AppRouter;

// The pages of the devices tab: the interface overview, the details of one line and the device assignment.
void registerDeviceManagementPages(AppRouter& router, foundation::ServiceLocator& registry);

} // namespace ui
