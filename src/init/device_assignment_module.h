#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of device assignment: the assignment page's holder, the room's removal sheet, the
// position type edit and the group's floor-plan sheet; each takes the repositories of the running session
// when it is made.
void registerRootDeviceAssignmentStateHolders(foundation::ServiceLocator& registry);

// The "loggedIn" factory of the device assignment sheet of one position.
void registerLoggedInDeviceAssignmentStateHolders(foundation::ServiceLocator& registry);

} // namespace init
