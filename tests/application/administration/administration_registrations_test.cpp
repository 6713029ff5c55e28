#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/backup/backup_import_cubit.h"
#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"
#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_copy_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"
#include "application/quorvane_system/location/location_cubit.h"
#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

class AdministrationRegistrations : public test::InitializedRegistry
{
protected:
    // The scope of a login to a controller, as the connection holder fills it.
    void logIn()
    {
        init::initLoggedInScope(registry);
        registry.registerSingleton<domain::Quorvane>(
            std::make_shared<domain::Quorvane>(domain::Quorvane::Fields {
                .address
                = domain::QuorvaneAddress(domain::IP(QStringLiteral("127.0.0.1")), QStringLiteral("8443")),
                .username = domain::Username(QStringLiteral("administrator")),
                .password = domain::Password(QStringLiteral("pandoret")),
            }));
    }

    template <typename Holder> void expectNewOnEveryRequest()
    {
        const auto first = registry.get<Holder>();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, registry.get<Holder>());
    }
};

TEST_F(AdministrationRegistrations, TheApplicationWideHoldersAreNewOnEveryRequest)
{
    expectNewOnEveryRequest<app::FirmwareDownloadCubit>();
    expectNewOnEveryRequest<app::FirmwareCopyCubit>();
    expectNewOnEveryRequest<app::QuorvaneConfigurationResetCubit>();
    expectNewOnEveryRequest<app::GetUsersCubit>();
    expectNewOnEveryRequest<app::UserManagementCubit>();
    EXPECT_TRUE(registry.get<app::GetUsersCubit>()->state().is<app::GetUsersState::Initial>());
    EXPECT_TRUE(
        registry.get<app::FirmwareDownloadCubit>()->state().is<app::FirmwareDownloadState::Initial>());
}

TEST_F(AdministrationRegistrations, TheHoldersOfALoginComeFromItsScope)
{
    logIn();
    expectNewOnEveryRequest<app::NetworkSettingsCubit>();
    expectNewOnEveryRequest<app::ConfigurationMigrationCubit>();
    expectNewOnEveryRequest<app::FirmwareUpdateCubit>();
    expectNewOnEveryRequest<app::LocationCubit>();
    expectNewOnEveryRequest<app::BackupExportCubit>();
    expectNewOnEveryRequest<app::BackupImportCubit>();
    EXPECT_TRUE(registry.get<app::BackupExportCubit>()->state().is<app::BackupExportState::Idle>());
    EXPECT_TRUE(registry.get<app::BackupImportCubit>()->state().is<app::BackupImportState::Idle>());
    EXPECT_EQ(registry.get<app::NetworkSettingsCubit>()->state(), app::NetworkSettingsState::initial());
    EXPECT_TRUE(registry.get<app::ConfigurationMigrationCubit>()
                    ->state()
                    .is<app::ConfigurationMigrationState::CheckNotYetStarted>());
    EXPECT_TRUE(registry.get<app::FirmwareUpdateCubit>()->state().is<app::FirmwareUpdateState::Initial>());
}

} // namespace
