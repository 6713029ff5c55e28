/*
 * Checks how long the backup and report objects live by requesting each type twice and comparing
 * pointers: different pointers mean one object per request, equal ones a shared object. The
 * requests go to the fixture's registry, before a login or inside the scope that logIn fills and
 * logOut drops. Casts to the concrete class show which implementation answers for an interface.
 */
#include "application/quorvane_system/scope_service.h"
#include "domain/acceptance_protocol/acceptance_protocol_creator.h"
#include "domain/acceptance_protocol/acceptance_protocol_data_fetcher.h"
#include "domain/backup/backup_configuration_adapter.h"
#include "foundation/registry/service_locator_error.h"
#include "infrastructure/acceptance_protocol/rest_acceptance_protocol_data_fetcher.h"
#include "infrastructure/backup/file_system_util.h"
#include "infrastructure/backup/rest_back_up_configuration_adapter.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_creator.h"
#include "support/initialized_registry.h"

namespace {

class BackupAndReportRegistrations : public test::InitializedRegistry
{
protected:
    void logIn() { init::initLoggedInScope(registry); }

    // Runs the drop to its end before returning, so a following logIn starts without the old
    // scope. A failed ASSERT leaves only this helper; the calling test goes on.
    void logOut()
    {
        const auto dropped = test::runTask(registry.dropScope(app::ScopeService::loggedInScopeName()));
        ASSERT_FALSE(dropped.threw());
    }
};

TEST_F(BackupAndReportRegistrations, FilesAndDocumentsAreMadeForEachRequest)
{
    // Both pointers live until the comparison is over, so the second object cannot take the first
    // one's address and pass for it.
    EXPECT_NE(registry.get<infra::FileSystemUtil>(), registry.get<infra::FileSystemUtil>());
    const auto creator = registry.get<domain::AcceptanceProtocolCreator>();
    EXPECT_NE(std::dynamic_pointer_cast<ui::AcceptanceProtocolPdfCreator>(creator), nullptr);
    EXPECT_NE(registry.get<domain::AcceptanceProtocolCreator>(), creator);
}

// The fetcher reads over the login's clients and repositories: it cannot be made before a login, and each
// request during one gets its own.
TEST_F(BackupAndReportRegistrations, ReportDataFetcherIsMadeForEachRequestOfALogin)
{
    EXPECT_THROW(registry.get<domain::AcceptanceProtocolDataFetcher>(), foundation::ServiceLocatorError);
    logIn();

    const auto fetcher = registry.get<domain::AcceptanceProtocolDataFetcher>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestAcceptanceProtocolDataFetcher>(fetcher), nullptr);
    EXPECT_NE(registry.get<domain::AcceptanceProtocolDataFetcher>(), fetcher);
}

TEST_F(BackupAndReportRegistrations, BackupAdapterBelongsToOneLogin)
{
    EXPECT_FALSE(registry.isRegistered<domain::BackupConfigurationAdapter>());
    logIn();

    const auto adapter = registry.get<domain::BackupConfigurationAdapter>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestBackUpConfigurationAdapter>(adapter), nullptr);
    EXPECT_EQ(registry.get<domain::BackupConfigurationAdapter>(), adapter);

    logOut();
    logIn();
    // The first login's adapter is still held here, which keeps its address occupied; a different
    // pointer therefore proves a new object.
    EXPECT_NE(registry.get<domain::BackupConfigurationAdapter>(), adapter);
}

} // namespace
