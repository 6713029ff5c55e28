#pragma once

#include "application/quorvane_system/backup/backup_export_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace app {
class BackupExportCubit;
}

namespace ui {

// The backup export as a view around the content that asks for it: an ExportBackupNotification from below
// starts it; while the nearest BackupExportCubit creates, downloads and saves the backup, its progress,
// result and failures are shown in dialogs, one progress dialog at a time.
class ExportBackupProcess : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    // `parent` must stand below the widget that provides the BackupExportCubit.
    ExportBackupProcess(const Builder& builder, QWidget* parent);

    // What the notification starts.
    void startExport();

private:
    void handle(const app::BackupExportState& state);
    void showProgress(const QString& stateText);
    void showDownloaded(const domain::TemporaryDownloadFile& file);
    void showFailure(const QString& title, const QString& text, const QString& logLabel);

    std::shared_ptr<app::BackupExportCubit> m_cubit;
    app::BackupExportState m_previous;
    QPointer<QWidget> m_progress;
    foundation::StreamSubscription m_states;
};

} // namespace ui
