/*
 * Drives the widget-based file dialogs through real QFileDialog windows. Each test first arms a
 * polling timer with an answer, then runs the dialog's task for up to five seconds. While the task
 * keeps the event loop turning, the timer finds the visible dialog and accepts or rejects it. The
 * answer must be armed before the task starts, since the test body is blocked until the task ends.
 */
#include "presentation/utils/file_dialogs/widget_file_dialogs.h"
#include "support/run_task.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Answers the next file dialog that opens, as the user would, once it is shown.
void answerNextDialog(std::function<void(QFileDialog&)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    // The timer is also the connection's context object, so deleting it drops the connection and
    // the stored answer with it.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        const auto widgets = QApplication::topLevelWidgets();

        for (QWidget* widget : widgets) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                // Stopping before answering keeps one dialog from being answered twice. Deletion
                // is deferred because this lambda belongs to the timer's connection and is still
                // running.
                poll->stop();
                poll->deleteLater();
                answer(*dialog);
                return;
            }
        }
    });
    poll->start();
}

TEST(WidgetFileDialogs, OpenGivesTheChosenFileAndNothingWhenCancelled)
{
    QTemporaryDir folder;
    const QString plan = folder.filePath(QStringLiteral("plan.dxf"));
    QFile file(plan);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ui::WidgetFileDialogs dialogs;
    answerNextDialog([plan](QFileDialog& dialog) {
        dialog.selectFile(plan);
        // QFileDialog redeclares accept() as protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own override still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(test::runTask(dialogs.openFile(), 5s).value, std::optional<QStringList>(QStringList { plan }));

    answerNextDialog([](QFileDialog& dialog) { dialog.reject(); });
    // The outer optional is engaged and the inner one empty, so a cancelled dialog is told apart
    // from a run that produced no value.
    EXPECT_EQ(test::runTask(dialogs.openFile(), 5s).value,
        std::optional<std::optional<QStringList>>(std::optional<QStringList>()));
}

TEST(WidgetFileDialogs, SaveProposesTheNameUnderTheTitleAndWritesNothing)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("backup.zip"));
    ui::WidgetFileDialogs dialogs;
    QString title;
    answerNextDialog([&title, target](QFileDialog& dialog) {
        title = dialog.windowTitle();
        dialog.selectFile(target);
        static_cast<QDialog&>(dialog).accept();
    });
    const auto chosen = test::runTask(
        dialogs.saveFile(QStringLiteral("Save the backup"), QStringLiteral("backup.zip")), 5s);
    EXPECT_EQ(chosen.value, std::optional<std::optional<QString>>(target));
    EXPECT_EQ(title, QStringLiteral("Save the backup"));
    // The target was never created in the fresh folder, so its absence shows that choosing a name
    // leaves the disk untouched.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
