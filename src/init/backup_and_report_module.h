#pragma once

namespace foundation {
class ServiceLocator;
}

namespace init {

// The root factories of the backup files and the acceptance report: the file helper, the PDF creator and
// the data fetcher, which takes the clients and repositories of the running login.
void registerBackupAndReport(foundation::ServiceLocator& registry);

// The "loggedIn" backup adapter.
void registerLoggedInBackup(foundation::ServiceLocator& registry);

} // namespace init
