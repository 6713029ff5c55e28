/*
 * Holds the dashboard back until the migration state is NotRequired. The constructor follows two
 * cubits: render() starts the check and offers an administrator a backup, followBackup() reacts to
 * how that backup ends. A success leads through confirmMigration() to migrate(), which reconnects
 * when the migration worked and disconnects when it did not; a failed or cancelled backup leads to
 * a dialog whose button logs out. Coroutines hold the gate as a QPointer and the cubits as shared
 * pointers, because the gate may go while they wait.
 */
#include "presentation/quorvane_session/dashboard_page/gates/migration_check.h"

#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/backups/export_backup_notification.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/page_shown.h"

namespace ui {
namespace {

using Migration = app::ConfigurationMigrationState;
using Backup = app::BackupExportState;

// Dialogs of this gate lead out of the session or into the migration: a tap outside does not close them.
OmDialogOptions fixedMigrationDialog(const QString& logLabel)
{
    return OmDialogOptions { false, logLabel, false };
}

// Closes the second way out, the back action, beside the tap outside. Returning the concrete type
// lets a builder create, name and return the dialog in one expression.
template <typename Dialog> Dialog* fixed(Dialog* dialog, const QString& name)
{
    dialog->setObjectName(name);
    dialog->setBackDismissible(false);
    return dialog;
}

QCoro::Task<> skipBackup(std::shared_ptr<app::BackupExportCubit> backup)
{
    backup->skipMigrationBackup();
    co_return;
}

QCoro::Task<> requestBackup(QPointer<QWidget> from)
{
    if (from)
        ExportBackupNotification::dispatch(from);
    co_return;
}

QCoro::Task<> logOutIfShown(QPointer<QWidget> from, std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    // A page that has been left in the meantime must not end the connection, so the check comes
    // when the button is pressed, not when the dialog is made.
    if (isPageShown(from))
        co_await connection->disconnect();
}

} // namespace

MigrationCheck::MigrationCheck(domain::User user, Builder child, QWidget* parent)
    : DashboardGate(std::move(child), parent)
    , m_user(std::move(user))
    , m_migration(HolderProvider::read<app::ConfigurationMigrationCubit>(*parent))
    , m_backup(HolderProvider::read<app::BackupExportCubit>(*parent))
    , m_connection(HolderProvider::read<app::QuorvaneConnectionCubit>(*parent))
{
    setObjectName(QStringLiteral("MigrationCheck"));
    render(m_migration->state());
    m_migrationStates = m_migration->stream().listen([this](const Migration& state) { render(state); });
    m_backupStates = m_backup->stream().listen([this](const Backup& state) { followBackup(state); });
}

void MigrationCheck::render(const Migration& state)
{
    const QPointer self(this);
    // The flag lets the check start once per gate, even if CheckNotYetStarted is rendered again.
    // The posted call owns the cubit and not the gate, so it runs although the gate may be gone.
    if (state.is<Migration::CheckNotYetStarted>() && !m_checkScheduled) {
        m_checkScheduled = true;
        foundation::postCall([migration = m_migration] {
            foundation::fireAndForget(
                migration->checkIfMigrationIsRequired(), QStringLiteral("migration check"));
        });
    }
    const auto* required = state.as<Migration::Required>();
    // For another role, or when the information says noMigrationRequired, a Required state brings
    // no dialog and merely keeps the gate closed.
    if (required && m_user.role() == domain::UserRole::admin
        && required->migrationInformation != domain::MigrationRequireInformation::noMigrationRequired) {
        foundation::postCall([self] {
            if (self)
                self->showBackupDialog();
        });
    }
    setOpen(state.is<Migration::NotRequired>());
}

void MigrationCheck::followBackup(const Backup& state)
{
    if (state.is<Backup::SaveFileCanceled>() || state.is<Backup::SaveFailed>()
        || state.is<Backup::DownloadFailed>() || state.is<Backup::CreationFailed>()) {
        showBackupFailedDialog();
        return;
    }
    // Success counts only while the migration cubit still stands at Required, so a backup made at
    // another time starts no migration.
    const auto* required = m_migration->state().as<Migration::Required>();
    if (state.is<Backup::Successful>() && required)
        foundation::fireAndForget(
            confirmMigration(this, required->migrationInformation), QStringLiteral("migration"));
}

void MigrationCheck::showBackupDialog()
{
    // Taken away first, so that the overlay does not cover the question.
    OmLoadingOverlay::hide(this);
    const auto& texts = ContextExtensions::l10n(this);
    std::function<QWidget*()> builder
        = [title = texts.migration_dialog_title(), text = texts.migration_backup_dialog_text(),
              skip = texts.simple_text_constant_skip(), create = texts.simple_text_constant_create()] {
              return fixed(new OmAlertDialog(title, text, OmButtonData<bool> { skip, std::nullopt },
                               OmButtonData<bool> { create, true }, AppIcons::warning),
                  QStringLiteral("MigrationBackupDialog"));
          };
    // The work hangs on these callbacks; the dialog's own result is not read. Creating needs the
    // gate and so holds a QPointer to it, skipping needs just the cubit.
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = [self = QPointer<QWidget>(this)] { return requestBackup(self); };
    callbacks.onCancel = [backup = m_backup] { return skipBackup(backup); };
    foundation::fireAndForget(
        showOmDialog<bool>(this, std::move(builder), fixedMigrationDialog(QStringLiteral("migration backup")),
            std::move(callbacks)),
        QStringLiteral("migration backup"));
}

void MigrationCheck::showBackupFailedDialog()
{
    const auto& texts = ContextExtensions::l10n(this);
    std::function<QWidget*()> builder
        = [title = texts.backups_create_failure_title(), text = texts.backups_create_failure_text(),
              logout = texts.simple_text_constant_logout()] {
              return fixed(new OmAlertDialog(title, text, OmButtonData<bool> { logout, true }, std::nullopt,
                               AppIcons::warning),
                  QStringLiteral("MigrationBackupFailedDialog"));
          };
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = [self = QPointer<QWidget>(this), connection = m_connection] {
        return logOutIfShown(self, connection);
    };
    foundation::fireAndForget(
        showOmDialog<bool>(this, std::move(builder),
            fixedMigrationDialog(QStringLiteral("migration backup failed")), std::move(callbacks)),
        QStringLiteral("migration backup failed"));
}

QCoro::Task<> MigrationCheck::confirmMigration(
    QPointer<MigrationCheck> self, domain::MigrationRequireInformation information)
{
    // QCoro tasks start at once, so up to the first co_await this runs inside followBackup() and
    // self is still set. The two cubits are copied out before the wait, after which self may be
    // null.
    const auto& texts = ContextExtensions::l10n(self);
    const QString text
        = information == domain::MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval
        ? texts.migration_dialog_time_interval_text()
        : texts.migration_dialog_text();
    std::function<QWidget*()> builder = [title = texts.migration_dialog_title(), text] {
        return fixed(new OmConfirmationDialog(title, text), QStringLiteral("MigrationConfirmationDialog"));
    };
    const auto migration = self->m_migration;
    const auto connection = self->m_connection;
    auto asking
        = showOmDialog<bool>(self, std::move(builder), fixedMigrationDialog(QStringLiteral("migration")));
    const std::optional<bool> confirmed = co_await std::move(asking);
    // If the page was left during the question, neither a migration nor a disconnect follows,
    // whatever the answer was.
    if (!isPageShown(self))
        co_return;
    // False and an empty result are treated alike and end the session.
    if (confirmed != true) {
        co_await connection->disconnect();
        co_return;
    }
    co_await migrate(self, migration, connection);
}

QCoro::Task<> MigrationCheck::migrate(QPointer<MigrationCheck> self,
    std::shared_ptr<app::ConfigurationMigrationCubit> migration,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    const QPointer<OmLoadingOverlay> overlay = OmLoadingOverlay::of(self);
    overlay->showOverlay();
    auto migrating = migration->executeMigration();
    const bool migrated = co_await std::move(migrating);
    // Hidden before the outcome is handled, so that it does not cover the failure dialog; the
    // pointer is null if the overlay was destroyed during the wait.
    if (overlay)
        overlay->hideOverlay();
    if (migrated) {
        co_await connection->reconnect();
        co_return;
    }
    // Only the dialog depends on the page; the disconnect after it does not. The dialog is
    // awaited, so a user who is told of the failure is logged out after closing it.
    if (isPageShown(self)) {
        const auto& texts = ContextExtensions::l10n(self);
        std::function<QWidget*()> builder = [title = texts.migration_failed_dialog_title(),
                                                text = texts.migration_failed_dialog_subtitle()] {
            return fixed(new OmAlertDialog(title, text, {}, std::nullopt, AppIcons::warning),
                QStringLiteral("MigrationFailedDialog"));
        };
        auto telling = showOmDialog<bool>(
            self, std::move(builder), fixedMigrationDialog(QStringLiteral("migration failed")));
        co_await std::move(telling);
    }
    co_await connection->disconnect();
}

} // namespace ui
