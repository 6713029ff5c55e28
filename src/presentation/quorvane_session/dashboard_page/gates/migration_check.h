#pragma once

#include "application/quorvane_system/backup/backup_export_state.h"
#include "application/quorvane_system/configuration_migration/configuration_migration_state.h"
#include "domain/quorvane_system/user_management/user.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/quorvane_session/dashboard_page/gates/dashboard_gate.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace app {
class BackupExportCubit;
class ConfigurationMigrationCubit;
class QuorvaneConnectionCubit;
} // namespace app

namespace ui {

// Opens when the controller's configuration needs no migration. A needed one is offered to the administrator
// after a backup (or its skipping); a failed backup or migration, or a declined one, ends the session, and a
// successful one logs in again.
class MigrationCheck : public DashboardGate
{
    Q_OBJECT

public:
    MigrationCheck(domain::User user, Builder child, QWidget* parent);

private:
    void render(const app::ConfigurationMigrationState& state);
    void followBackup(const app::BackupExportState& state);
    void showBackupDialog();
    void showBackupFailedDialog();
    void showMigrationConfirmation(domain::MigrationRequireInformation information);
    static QCoro::Task<> confirmMigration(
        QPointer<MigrationCheck> self, domain::MigrationRequireInformation information);
    static QCoro::Task<> migrate(QPointer<MigrationCheck> self,
        std::shared_ptr<app::ConfigurationMigrationCubit> migration,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection);

    domain::User m_user;
    std::shared_ptr<app::ConfigurationMigrationCubit> m_migration;
    std::shared_ptr<app::BackupExportCubit> m_backup;
    std::shared_ptr<app::QuorvaneConnectionCubit> m_connection;
    bool m_checkScheduled = false;
    foundation::StreamSubscription m_migrationStates;
    foundation::StreamSubscription m_backupStates;
};

} // namespace ui
