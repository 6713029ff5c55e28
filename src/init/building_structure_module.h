#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The "loggedIn" structure notifier and location service, disposed when the scope is dropped; registered
// first among the disposed ones, so they are disposed last.
void registerLoggedInStructureNotifierAndLocation(foundation::ServiceLocator& registry);

// The "loggedIn" building and schedule repositories (disposed when the scope is dropped) and the factory of
// the whole-configuration loader.
void registerLoggedInBuildingsAndSchedules(foundation::ServiceLocator& registry);

// The root factories of the building structure: the project converter and the initial repository loader
// (both take the repositories of the running session), the DXF parser and the DXF importer as the file
// import scanner.
void registerBuildingStructure(foundation::ServiceLocator& registry);

} // namespace init
