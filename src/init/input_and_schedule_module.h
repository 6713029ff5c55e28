#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" factories of the schedule holders: the overview, and per page or sheet the details of one
// schedule, the entry editor and its scene picker.
void registerLoggedInInputAndScheduleStateHolders(foundation::ServiceLocator& registry);

} // namespace init
