#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of device assignment: the assignment page's holder, the room's removal sheet, the
// position type edit, the group's floor-plan sheet and the assignment sheet of one position; each takes the
// repositories of the running session when it is made.
void registerRootDeviceAssignmentStateHolders(foundation::ServiceLocator& registry);

} // namespace init
