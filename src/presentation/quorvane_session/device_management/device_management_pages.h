#pragma once

namespace foundation {
class ServiceLocator;
}

namespace ui {

class AppRouter;

// The pages of the devices tab: the interface overview and the details of one line.
void registerDeviceManagementPages(AppRouter& router, foundation::ServiceLocator& registry);

} // namespace ui
