#pragma once

#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/ui/screen/screen_fixture.h"

#include <QJsonDocument>
#include <QWidget>

namespace test {

// The scenes tab of a logged-in administrator over the realistic installation: Morning (sc1: Office,
// Meeting room, Corridor), Evening (sc2, default: the same groups) and Cleaning (sc3: Corridor); the
// schedules Workdays (ss1), Weekend (ss2) and the relative sequencer ss3.
class ScenesScreenFixture : public ScreenFixture
{
protected:
    explicit ScenesScreenFixture(double timeScale = 0.05)
        : ScreenFixture(timeScale)
    {
    }

    // The realistic installation's groups, scenes and schedules in place of the small demo's.
    void SetUp() override;

    // Logs in, waits for the dashboard's preload and opens the scenes tab.
    void openScenesTab();
    // The group and scene lists are read, as the dashboard does after the login.
    void loadLists();
    template <typename Holder> std::shared_ptr<Holder> session() const
    {
        return ui::HolderProvider::read<Holder>(*sessionRoot());
    }

    // A click on what the user sees of the widget: the tappable area inside it when there is one.
    static void tap(QWidget* widget);
    static void longPress(QWidget* widget);
    static void typeInto(QWidget* field, const QString& text);
    // Runs the event loop for a moment, for what must not happen.
    static void settle(int ms = 200);

    // "METHOD path" of the requests since `mark` that change something, on paths starting with `prefix`.
    QStringList writesSince(qsizetype mark, const QString& prefix = QString()) const;
    // The writes to scenes only: a scene write also fills in the inactive memories the group's task
    // modules lack.
    QStringList sceneWritesSince(qsizetype mark) const
    {
        return writesSince(mark, QStringLiteral("rest/devices/scenes"));
    }
    // The body of the last request since `mark` with that method and path.
    QJsonDocument lastBody(qsizetype mark, const QByteArray& method, const QString& path) const;
    QString visibleText(const QString& objectName) const;
    // The text of that part ("OmSnackBarTitle", "OmSnackBarMessage") of the snack bar shown, or "".
    QString snackBarText(const QString& part) const;
    // "title: message" of every snack bar the window took in since the first call, also of one shown
    // for a moment only (time runs fast here).
    QStringList snackBarsTakenIn();
};

} // namespace test
