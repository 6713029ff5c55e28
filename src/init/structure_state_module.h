#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the holders a sheet or the dashboard's floor plan makes when it opens: the two
// side sheets' and the dashboard floor plan's. They take the repositories of the running session.
void registerRootStructureStateHolders(foundation::ServiceLocator& registry);

// The "loggedIn" factories of the structure filter and of the structure editor's holders (the room
// details with the room id); they take the session's repositories.
void registerLoggedInStructureStateHolders(foundation::ServiceLocator& registry);

} // namespace init
