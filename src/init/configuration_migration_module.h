#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the three migrations; they can be built only during a login, with that login's
// clients and controller record.
void registerRootMigrations(foundation::ServiceLocator& registry);

// The "loggedIn" factory of the migration adapter, with fresh migrations for every request.
void registerLoggedInMigrationAdapter(foundation::ServiceLocator& registry);

} // namespace init
