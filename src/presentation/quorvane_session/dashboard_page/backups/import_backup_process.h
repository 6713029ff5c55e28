#pragma once

#include "application/quorvane_system/backup/backup_import_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace app {
class BackupImportCubit;
}

namespace ui {

// The upload of a backup file as a view around the content that offers it: the chosen file is confirmed, an
// ImportBackupNotification from below starts the upload, and its progress and result are shown in dialogs;
// a successful restore ends the session.
class ImportBackupProcess : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    // `parent` must stand below the widget that provides the BackupImportCubit.
    ImportBackupProcess(const Builder& builder, QWidget* parent);

    // What the notification starts.
    void startImport();

private:
    void handle(const app::BackupImportState& state);
    void showSelected(const QString& file);
    void showProgress();
    void showResult(bool success, const QString& text);

    std::shared_ptr<app::BackupImportCubit> m_cubit;
    app::BackupImportState m_previous;
    QPointer<QWidget> m_progress;
    foundation::StreamSubscription m_states;
};

} // namespace ui
