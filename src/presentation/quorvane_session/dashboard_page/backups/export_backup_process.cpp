/*
 * Turns the states of the export cubit into dialogs. startExport() only asks the cubit for a
 * backup; what the user sees follows from the state stream, where handle() compares each new state
 * with the previous one. Creating and downloading show progress, a downloaded file is offered for
 * saving, and failures show an alert. The user's choice about the file returns to the cubit
 * through save() or discard().
 */
#include "presentation/quorvane_session/dashboard_page/backups/export_backup_process.h"

#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/backups/storage_permission_frame.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {
namespace {

OmDialogOptions fixedExportDialog(const QString& logLabel)
{
    return OmDialogOptions { false, logLabel, false };
}

// Takes the cubit and the file by value, so the coroutine keeps both until saving ends, even if
// the process widget is gone by then. discard() does the same.
QCoro::Task<> save(std::shared_ptr<app::BackupExportCubit> cubit, domain::TemporaryDownloadFile file)
{
    co_await cubit->saveBackupFile(std::move(file));
}

QCoro::Task<> discard(std::shared_ptr<app::BackupExportCubit> cubit, domain::TemporaryDownloadFile file)
{
    co_await cubit->saveFileCanceled(std::move(file));
}

OmLabel* fileNameLabel(const QString& name)
{
    auto* label = new OmLabel(name, OmTextExtension::bodyText);
    label->setObjectName(QStringLiteral("BackupFileName"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// m_previous is initialised from m_cubit, so m_cubit has to stay declared before it in the class.
ExportBackupProcess::ExportBackupProcess(const Builder& builder, QWidget* parent)
    : QWidget(parent)
    , m_cubit(HolderProvider::read<app::BackupExportCubit>(*parent))
    , m_previous(m_cubit->state())
{
    setObjectName(QStringLiteral("ExportBackupProcess"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new StoragePermissionFrame(builder, this));
    // The listener uses a plain this. The subscription is declared as the last member, so it is
    // destroyed before the state that handle() works with.
    m_states = m_cubit->stream().listen([this](const app::BackupExportState& state) { handle(state); });
}

void ExportBackupProcess::startExport()
{
    foundation::fireAndForget(m_cubit->createBackup(), QStringLiteral("backup export"));
}

void ExportBackupProcess::handle(const app::BackupExportState& state)
{
    // Has to be read before m_previous is overwritten. From CreatingRemote to Downloading, for
    // example, it is true, so the first progress dialog closes before the next one opens. A change
    // to Idle leaves an open dialog alone.
    const bool wasInProgress = m_previous.is<app::BackupExportState::CreatingRemote>()
        || m_previous.is<app::BackupExportState::Downloading>();
    m_previous = state;
    if (!state.is<app::BackupExportState::Idle>() && wasInProgress && m_progress) {
        OmOverlayLayer::closeRouteHolding(m_progress);
        // Cleared before the branches below, because showProgress() lets its builder store the
        // next dialog here.
        m_progress = nullptr;
    }
    const auto& texts = ContextExtensions::l10n(this);
    if (state.is<app::BackupExportState::CreatingRemote>())
        showProgress(texts.backups_create_progress());
    else if (state.is<app::BackupExportState::Downloading>())
        showProgress(texts.backups_create_progress_download());
    else if (const auto* downloaded = state.as<app::BackupExportState::Downloaded>())
        showDownloaded(downloaded->file);
    else if (state.is<app::BackupExportState::CreationFailed>()
        || state.is<app::BackupExportState::DownloadFailed>())
        showFailure(texts.backups_create_failure_title(), texts.backups_create_failure_text(),
            texts.backups_create_failure_title());
    else if (state.is<app::BackupExportState::SaveFailed>())
        showFailure(texts.backups_create_save_failure_title(), texts.backups_create_save_failure_text(),
            QStringLiteral("SaveError dialog"));
}

void ExportBackupProcess::showProgress(const QString& stateText)
{
    // The builder belongs to the dialog call and may run without this widget, hence the QPointer.
    // If the process is gone, the dialog is still returned but not remembered for closing.
    const QPointer self(this);
    const QString title = ContextExtensions::l10n(this).backups_create_title();
    std::function<QWidget*()> builder = [self, title, stateText] {
        auto* dialog = new OmProgressDialog(title, stateText);
        dialog->setObjectName(QStringLiteral("BackupProgressDialog"));
        if (self)
            self->m_progress = dialog;
        return dialog;
    };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder),
                                  fixedExportDialog(ContextExtensions::l10n(this).backups_create_progress())),
        QStringLiteral("backup progress"));
}

void ExportBackupProcess::showDownloaded(const domain::TemporaryDownloadFile& file)
{
    const auto& texts = ContextExtensions::l10n(this);
    // Captures copies of the texts and the file name, because the file parameter refers into a
    // state that need not live as long as the dialog.
    std::function<QWidget*()> builder
        = [title = texts.backups_create_success_title(), text = texts.backups_create_success_text(),
              cancel = texts.simple_text_constant_cancel(), confirm = texts.simple_text_constant_save_file(),
              name = file.name] {
              auto* dialog = new OmAlertDialog(title, text, OmButtonData<bool> { cancel, std::nullopt },
                  OmButtonData<bool> { confirm, true }, AppIcons::checkCircle, fileNameLabel(name));
              dialog->setObjectName(QStringLiteral("BackupDownloadedDialog"));
              return dialog;
          };
    // Each callback owns the cubit and a copy of the file, so either answer reaches the cubit
    // without this widget: confirming leads to saveBackupFile, cancelling to saveFileCanceled.
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = [cubit = m_cubit, file] { return save(cubit, file); };
    callbacks.onCancel = [cubit = m_cubit, file] { return discard(cubit, file); };
    foundation::fireAndForget(
        showOmDialog<bool>(this, std::move(builder),
            fixedExportDialog(texts.backups_create_progress_download()), std::move(callbacks)),
        QStringLiteral("backup downloaded"));
}

// Serves creation, download and save failures alike. It passes no callbacks, so closing this
// dialog reports nothing back to the cubit.
void ExportBackupProcess::showFailure(const QString& title, const QString& text, const QString& logLabel)
{
    std::function<QWidget*()> builder = [title, text] {
        auto* dialog = new OmAlertDialog(title, text, {}, std::nullopt, AppIcons::warning);
        dialog->setObjectName(QStringLiteral("BackupFailureDialog"));
        return dialog;
    };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder), fixedExportDialog(logLabel)),
        QStringLiteral("backup failure"));
}

} // namespace ui
