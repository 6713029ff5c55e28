#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the holders a sheet, the dashboard's floor plan, the structure filter and the
// structure editor make when they open (the room details with the room id). They take the repositories of
// the running session.
void registerRootStructureStateHolders(foundation::ServiceLocator& registry);

} // namespace init
