/*
 * Leads a backup import through its dialogs, driven by the states of the import cubit. A selected
 * file opens a confirmation, and confirming it sends an ImportBackupNotification that ends in
 * startImport(). While the upload runs a progress dialog is shown, which handle() closes when the
 * result arrives. A failure only shows its reason, whereas confirming the success dialog
 * disconnects the session.
 */
#include "presentation/quorvane_session/dashboard_page/backups/import_backup_process.h"

#include "application/quorvane_system/backup/backup_import_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/backups/import_backup_notification.h"
#include "presentation/quorvane_session/dashboard_page/backups/storage_permission_frame.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace ui {
namespace {

OmDialogOptions fixedImportDialog(const QString& logLabel)
{
    return OmDialogOptions { false, logLabel, false };
}

// Holds its own reference to the connection, so the disconnect can finish even if the widgets that
// started it are torn down meanwhile.
QCoro::Task<> logOutAfterImport(std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    co_await connection->disconnect();
}

// A task that is done at once, for a confirm callback that has to return a task but does its work
// before returning.
QCoro::Task<> nothing()
{
    co_return;
}

OmLabel* importFileNameLabel(const QString& file)
{
    auto* label = new OmLabel(QFileInfo(file).fileName(), OmTextExtension::bodyText);
    label->setObjectName(QStringLiteral("BackupFileName"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A file refused before anything was sent says why; any other failure has the general text.
QString failureText(const l10n::AppLocalizations& texts, std::optional<domain::BackupArchiveFault> fault)
{
    if (!fault)
        return texts.backups_import_failure_sub_title();
    switch (*fault) {
    case domain::BackupArchiveFault::emptyFile:
        return texts.backups_import_refused_empty();
    case domain::BackupArchiveFault::notAnArchive:
        return texts.backups_import_refused_no_archive();
    case domain::BackupArchiveFault::damaged:
        return texts.backups_import_refused_damaged();
    case domain::BackupArchiveFault::notAControllerBackup:
        return texts.backups_import_refused_foreign();
    }
    // Reached only by a value outside the cases above. As the switch has no default, a compiler
    // can warn when a new fault is added; until it gets a case, it shows the general text.
    return texts.backups_import_failure_sub_title();
}

} // namespace

// m_previous is initialised from m_cubit, so their order in the class matters. The subscription is
// declared last and therefore destroyed first, before the members that handle() uses.
ImportBackupProcess::ImportBackupProcess(const Builder& builder, QWidget* parent)
    : QWidget(parent)
    , m_cubit(HolderProvider::read<app::BackupImportCubit>(*parent))
    , m_previous(m_cubit->state())
{
    setObjectName(QStringLiteral("ImportBackupProcess"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new StoragePermissionFrame(builder, this));
    m_states = m_cubit->stream().listen([this](const app::BackupImportState& state) { handle(state); });
}

void ImportBackupProcess::startImport()
{
    foundation::fireAndForget(m_cubit->importBackup(), QStringLiteral("backup import"));
}

void ImportBackupProcess::handle(const app::BackupImportState& state)
{
    // Taken before m_previous changes. From BackupImporting to BackupImportFailed, for example,
    // the progress dialog is closed first and the failure dialog opened after it. If the user has
    // already closed the progress dialog and it was deleted, m_progress is null and the closing is
    // skipped.
    const bool wasImporting = m_previous.is<app::BackupImportState::BackupImporting>();
    m_previous = state;
    if (!state.is<app::BackupImportState::Idle>() && wasImporting && m_progress) {
        OmOverlayLayer::closeRouteHolding(m_progress);
        m_progress = nullptr;
    }
    // Idle has no branch here, so it opens nothing, and an open progress dialog stays.
    if (const auto* selected = state.as<app::BackupImportState::BackupFileSelected>())
        showSelected(selected->backupFile);
    else if (state.is<app::BackupImportState::BackupImporting>())
        showProgress();
    else if (state.is<app::BackupImportState::BackupImportSuccess>())
        showResult(true, ContextExtensions::l10n(this).backups_import_success_sub_title());
    else if (const auto* failed = state.as<app::BackupImportState::BackupImportFailed>())
        showResult(false, failureText(ContextExtensions::l10n(this), failed->fault));
}

void ImportBackupProcess::showSelected(const QString& file)
{
    const auto& texts = ContextExtensions::l10n(this);
    std::function<QWidget*()> builder
        = [title = texts.backups_import_title(), text = texts.backups_import_sub_title(), file] {
              auto* dialog = new OmAlertDialog(
                  title, text, {}, std::nullopt, AppIcons::checkCircle, importFileNameLabel(file));
              dialog->setObjectName(QStringLiteral("BackupFileSelectedDialog"));
              return dialog;
          };
    // Only confirming has a callback. Leaving the dialog any other way starts no upload and tells
    // the cubit nothing from here.
    OmDialogCallbacks<bool> callbacks;
    // The dialog can outlive this widget, so the callback checks a QPointer; if the process is
    // gone, confirming uploads nothing.
    const QPointer<QWidget> self(this);
    callbacks.onConfirm = [self] {
        if (self)
            ImportBackupNotification::dispatch(self);
        return nothing();
    };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder),
                                  fixedImportDialog(texts.backups_import_title()), std::move(callbacks)),
        QStringLiteral("backup file selected"));
}

// Its cancel button only closes it: the upload goes on and its result is shown.
void ImportBackupProcess::showProgress()
{
    const auto& texts = ContextExtensions::l10n(this);
    const QPointer self(this);
    std::function<QWidget*()> builder
        = [self, title = texts.backups_import_title(), label = texts.backups_import_progress_dialog_label(),
              text = texts.backups_import_progress_sub_title()] {
              auto* dialog = new OmProgressDialog(title, label, text, OmButtonData<bool> {});
              dialog->setObjectName(QStringLiteral("BackupImportProgressDialog"));
              // Remembered so that handle() can close it when the result arrives. The QPointer
              // turns null by itself once the dialog is deleted.
              if (self)
                  self->m_progress = dialog;
              return dialog;
          };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder),
                                  fixedImportDialog(texts.backups_import_progress_dialog_label())),
        QStringLiteral("backup upload"));
}

void ImportBackupProcess::showResult(bool success, const QString& text)
{
    const auto& texts = ContextExtensions::l10n(this);
    const QString title
        = success ? texts.backups_import_success_title() : texts.backups_import_failure_title();
    std::function<QWidget*()> builder = [title, text, success] {
        auto* dialog = new OmAlertDialog(
            title, text, {}, std::nullopt, success ? AppIcons::checkCircle : AppIcons::warning);
        dialog->setObjectName(success ? QStringLiteral("BackupImportSuccessDialog")
                                      : QStringLiteral("BackupImportFailureDialog"));
        // The restored configuration needs a new login: the only way out is the button.
        dialog->setBackDismissible(!success);
        return dialog;
    };
    OmDialogCallbacks<bool> callbacks;
    if (success) {
        // The connection is looked up now, while this widget is in the tree, and kept by the
        // callback, so confirming later needs no lookup. After a failure no callback is set and
        // the session goes on.
        callbacks.onConfirm = [connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this)] {
            return logOutAfterImport(connection);
        };
    }
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder),
                                  fixedImportDialog(success ? texts.backups_import_success_dialog_label()
                                                            : texts.backups_import_failure_dialog_label()),
                                  std::move(callbacks)),
        QStringLiteral("backup import result"));
}

} // namespace ui
