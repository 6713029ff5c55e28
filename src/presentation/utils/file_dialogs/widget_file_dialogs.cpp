#include "presentation/utils/file_dialogs/widget_file_dialogs.h"

#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

namespace ui {
namespace {

// Shows the dialog and waits for the user; the chosen files, absent when cancelled.
QCoro::Task<std::optional<QStringList>> ask(QFileDialog* dialog)
{
    QPointer<QFileDialog> guarded(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // Without a parent: a window (another dialog among them) may go away while the user still chooses,
    // and the dialog with it.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    auto answering = qCoro(dialog, &QDialog::finished);
    const int result = co_await std::move(answering);
    if (!guarded)
        co_return std::nullopt;
    const QStringList files = guarded->selectedFiles();
    guarded->deleteLater();
    if (result != QDialog::Accepted || files.isEmpty())
        co_return std::nullopt;
    co_return files;
}

} // namespace

QCoro::Task<std::optional<QStringList>> WidgetFileDialogs::openFile()
{
    auto* dialog = new QFileDialog;
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    auto asking = ask(dialog);
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<QString>> WidgetFileDialogs::saveFile(QString title, QString proposedName)
{
    auto* dialog = new QFileDialog(nullptr, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(proposedName);
    auto asking = ask(dialog);
    const std::optional<QStringList> files = co_await std::move(asking);
    if (!files)
        co_return std::nullopt;
    co_return files->constFirst();
}

} // namespace ui
