#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root lazy singletons of the life-cycle and keep-awake adapters, and the root factory of the live-event
// holder, which takes the event manager of the session it is made in.
void registerRootLiveInputEvents(foundation::ServiceLocator& registry);
// What the inputs screens keep between two visits.
void registerRootInputScreens(foundation::ServiceLocator& registry);

// The root factories of the schedule holders: the overview, and per page or sheet the details of one
// schedule, the entry editor and its scene picker; each takes the running session's repositories.
void registerRootScheduleStateHolders(foundation::ServiceLocator& registry);

// The "loggedIn" factories of the input holders.
void registerLoggedInInputStateHolders(foundation::ServiceLocator& registry);

} // namespace init
